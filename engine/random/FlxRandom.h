#pragma once
// Seedable random source. int(a, b) includes both ends; a chance of c percent is a
// draw in [0, 100) below c. The same seed gives the same sequence on every machine.
#include <cstdint>
#include <stdexcept>
#include <vector>

class FlxRandom {
 public:
  FlxRandom();  // seeded from the clock
  explicit FlxRandom(uint64_t seed);
  void setSeed(uint64_t seed);  // restarts the sequence
  uint64_t seed() const { return seed_; }

  // Bounds in either order.
  int intRange(int min = 0, int max = 2147483647);
  double floatRange(double min = 0, double max = 1);
  // Always takes one draw, even for 0 or 100.
  bool chance(double percent = 50);
  bool boolean(double percent = 50) { return chance(percent); }
  template <typename T>
  const T& getObject(const std::vector<T>& items) {
    if (items.empty()) throw std::out_of_range("FlxRandom::getObject: the list is empty");
    return items[intRange(0, static_cast<int>(items.size()) - 1)];
  }

 private:
  uint64_t next();
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
};
