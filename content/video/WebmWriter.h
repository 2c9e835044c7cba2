#pragma once
// WebM output for one VP8 video track, written through libmatroska.
#include <cstdint>
#include <vector>

struct EncodedFrame {
  std::vector<uint8_t> data;
  bool key = false;
};

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps);
