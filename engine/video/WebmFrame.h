#pragma once
// One compressed picture of a video track.
#include <cstdint>
#include <vector>

struct WebmFrame {
  double timeMs = 0;  // presentation time from the start of the video
  bool key = false;
  std::vector<uint8_t> data;
};
