#include "engine/audio/LinearResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioDevice.h"

LinearResampler::LinearResampler(long fromRate)
    : step_(static_cast<double>(fromRate) / AudioDevice::kSampleRate) {}

int64_t LinearResampler::mostOutFor(int64_t count) const {
  return static_cast<int64_t>(static_cast<double>(inFrames_ + count) / step_) + 1 - nextOut_;
}

void LinearResampler::push(const int16_t* frames, int64_t count, std::vector<int16_t>& out) {
  kept_.insert(kept_.end(), frames, frames + count * 2);
  inFrames_ += count;
  emit(false, out);
}

void LinearResampler::finish(std::vector<int16_t>& out) { emit(true, out); }

// Output frame i samples the input at i * step, between frames a and a + 1; at the end
// of the input the last frame stands in for a + 1.
void LinearResampler::emit(bool ended, std::vector<int16_t>& out) {
  const auto outEnd = static_cast<int64_t>(static_cast<double>(inFrames_) / step_);
  for (; nextOut_ < outEnd; ++nextOut_) {
    const double src = static_cast<double>(nextOut_) * step_;
    const auto a = static_cast<int64_t>(src);
    if (a + 1 >= inFrames_ && !ended) break;
    const int64_t b = a + 1 < inFrames_ ? a + 1 : a;
    const auto t = static_cast<float>(src - static_cast<double>(a));
    const int16_t* fa = &kept_[static_cast<size_t>(a - firstKept_) * 2];
    const int16_t* fb = &kept_[static_cast<size_t>(b - firstKept_) * 2];
    for (int c = 0; c < 2; ++c) out.push_back(static_cast<int16_t>(std::lround(fa[c] * (1 - t) + fb[c] * t)));
  }
  // Keep only from the frame the next output starts at.
  const auto needed = static_cast<int64_t>(static_cast<double>(nextOut_) * step_);
  if (needed > firstKept_) {
    const int64_t drop = std::min<int64_t>(needed - firstKept_, inFrames_ - firstKept_);
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
    firstKept_ += drop;
  }
}
