#pragma once
// The video track of a WebM file, demuxed whole with libwebm's parser: the cutscenes are
// a few seconds long, so holding their compressed frames costs little and makes seeking free.
// A file past the bounds below is refused whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/video/WebmFrame.h"

struct WebmFile {
  // Bounds on what a file may make the reader hold (a song's mod brings its own videos):
  // ten minutes at 60 frames a second, and their compressed bytes.
  static constexpr size_t kMaxFrames = 36000;
  static constexpr std::uint64_t kMaxHeldBytes = 64u << 20;

  std::string codec;  // "V_VP8" or "V_VP9"
  int width = 0;
  int height = 0;
  std::vector<WebmFrame> frames;  // in stream order, the order they decode in
  double frameDurationMs = 0;     // from the track, or the spacing of the frames

  // Null with `error` set when the file is missing, not WebM, or holds no playable video.
  static std::optional<WebmFile> read(const std::filesystem::path& path, std::string& error);
  double durationMs() const;
};
