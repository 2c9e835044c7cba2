#pragma once
// Streams interleaved stereo frames from one rate to the device's by linear interpolation
// (enough for the odd asset not at the device rate). Frames go out as they come in, so a
// file at four times the device rate is never held whole at its own rate.
#include <cstdint>
#include <vector>

class LinearResampler {
 public:
  explicit LinearResampler(long fromRate);

  // Appends to `out` every output frame the input so far determines.
  void push(const int16_t* frames, int64_t count, std::vector<int16_t>& out);
  // The input has ended: the frames that lie before its end go out too.
  void finish(std::vector<int16_t>& out);
  // Output frames the next push of `count` frames can add at most.
  int64_t mostOutFor(int64_t count) const;

 private:
  void emit(bool ended, std::vector<int16_t>& out);

  double step_;                  // input frames per output frame
  int64_t nextOut_ = 0;          // index of the next output frame
  int64_t firstKept_ = 0;        // input index of kept_[0]
  int64_t inFrames_ = 0;         // input frames seen
  std::vector<int16_t> kept_;    // input from firstKept_ on
};
