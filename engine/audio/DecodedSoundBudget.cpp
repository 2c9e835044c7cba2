/*
 * Keeps one atomic byte count for all shares, which grow() raises and release() lowers from any
 * thread without a lock.
 */
#include "engine/audio/DecodedSoundBudget.h"

#include "engine/audio/AudioDevice.h"

std::atomic<size_t> DecodedSoundBudget::held_{0};

size_t DecodedSoundBudget::limit() {
  return static_cast<size_t>(kSeconds * AudioDevice::kSampleRate) * 2 * sizeof(int16_t);
}

DecodedSoundBudget::Share& DecodedSoundBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    release();
    bytes_ = other.bytes_;
    other.bytes_ = 0;
  }
  return *this;
}

bool DecodedSoundBudget::Share::grow(size_t bytes) {
  size_t now = held_.load();
  do {
    // Subtracting avoids an overflow in now + bytes. A failed exchange reloads now, so the check
    // runs again on the fresh count.
    if (bytes > limit() || now > limit() - bytes) return false;
  } while (!held_.compare_exchange_weak(now, now + bytes));
  bytes_ += bytes;
  return true;
}

void DecodedSoundBudget::Share::release() {
  held_ -= bytes_;
  bytes_ = 0;
}
