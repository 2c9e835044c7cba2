#pragma once
// A minimal WebM (Matroska) muxer for one VP8 video track: EBML header, segment info, one
// track, clusters of simple blocks. Sizes are written in full, so no seeking is needed.
#include <cstdint>
#include <vector>

struct EncodedFrame {
  std::vector<uint8_t> data;
  bool key = false;
};

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps);
