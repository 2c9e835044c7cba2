#include "engine/random/FlxRandom.h"

#include <chrono>
#include <cmath>
#include <utility>

FlxRandom::FlxRandom()
    : FlxRandom(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

FlxRandom::FlxRandom(uint64_t seed) { setSeed(seed); }

void FlxRandom::setSeed(uint64_t seed) {
  seed_ = seed;
  state_ = seed;
}

// SplitMix64: every seed, zero included, gives a full-period, well-mixed sequence.
uint64_t FlxRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int FlxRandom::intRange(int min, int max) {
  if (min > max) std::swap(min, max);
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  // Multiply-shift maps 64 random bits onto the span without modulo bias worth measuring.
  auto offset = static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

double FlxRandom::floatRange(double min, double max) {
  double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  double value = min + (max - min) * unit;
  // Rounding can land on max; keep the upper end open.
  return (max > min && value >= max) ? std::nextafter(max, min) : value;
}

bool FlxRandom::chance(double percent) { return floatRange(0, 100) < percent; }
