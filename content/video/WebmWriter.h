#pragma once
// WebM output for one VP8 video track, written by libwebm's muxer.
#include <cstdint>
#include <vector>

struct EncodedFrame {
  std::vector<uint8_t> data;
  bool key = false;
};

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps);
