/*
 * Whole-buffer operations for a mix: summing, peak measurement, one gain for both channels so the
 * stereo balance holds, and edge fades.
 */
#include "audio/Wave.h"

#include <algorithm>
#include <cmath>

void Stereo::mix(const Stereo& other, float gain) {
  // Frames past the shorter buffer are ignored; the destination never grows.
  const size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    left[i] += other.left[i] * gain;
    right[i] += other.right[i] * gain;
  }
}

float Stereo::peak() const {
  float p = 0.f;
  for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
  return p;
}

void Stereo::normalize(float target) {
  const float p = peak();
  // Dividing by a zero peak would turn silence into NaN.
  if (p <= 1e-9f) return;
  const float g = target / p;
  for (size_t i = 0; i < frames(); ++i) {
    left[i] *= g;
    right[i] *= g;
  }
}

void Stereo::fadeEdges(double inSeconds, double outSeconds) {
  const size_t n = frames();
  const auto in = std::min(n, static_cast<size_t>(inSeconds * kSampleRate));
  const auto out = std::min(n, static_cast<size_t>(outSeconds * kSampleRate));
  // Gain starts at exactly 0; a zero-length fade skips the loop, so nothing divides by zero.
  for (size_t i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(in);
    left[i] *= g;
    right[i] *= g;
  }
  for (size_t i = 0; i < out; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(out);
    left[n - 1 - i] *= g;
    right[n - 1 - i] *= g;
  }
}
