#pragma once
// A stereo sample buffer at 44100 Hz; every synthesizer writes into one of these.
#include <cstddef>
#include <vector>

constexpr int kSampleRate = 44100;

struct Stereo {
  std::vector<float> left, right;

  explicit Stereo(double seconds = 0) { resize(seconds); }
  void resize(double seconds) {
    const auto n = static_cast<size_t>(seconds * kSampleRate + 0.5);
    left.assign(n, 0.f);
    right.assign(n, 0.f);
  }
  size_t frames() const { return left.size(); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  // Adds a mono sample at frame i with a constant-power-ish pan (-1 left .. 1 right).
  void add(size_t i, float value, float pan = 0.f) {
    if (i >= left.size()) return;
    left[i] += value * (pan <= 0 ? 1.f : 1.f - pan);
    right[i] += value * (pan >= 0 ? 1.f : 1.f + pan);
  }
  void mix(const Stereo& other, float gain = 1.f);
  float peak() const;
  // Scales so the loudest sample reaches target (silence stays silence).
  void normalize(float target);
  // Linear fades at both ends keep the loop points and song ends click-free.
  void fadeEdges(double inSeconds, double outSeconds);
};
