#pragma once
// Decoded PCM of one sound file: interleaved 16-bit stereo at the device rate (a song's
// two tracks are the largest thing a stage holds; floats would double them).
//
// Buffers are shared through a cache keyed by file path. Short clips stay cached for
// the run (sound effects are replayed often); long ones (songs) live only while a
// sound holds them, so a run through many songs does not keep them all in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/DecodedSoundBudget.h"

class AudioBuffer {
 public:
  std::vector<int16_t> samples;  // L R L R ...
  static constexpr float kScale = 1.0f / 32768;

  float sample(size_t index) const { return samples[index] * kScale; }
  static int16_t quantize(float value);

  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
  double lengthMilliseconds() const;

  // Cached decode; a missing or undecodable file traces and gives an empty buffer. Safe
  // from any thread: a file another thread is decoding is waited for, not decoded twice.
  static std::shared_ptr<const AudioBuffer> load(const std::string& path);
  // The cached buffer, without decoding; null when the file is not decoded now.
  static std::shared_ptr<const AudioBuffer> resident(const std::string& path);
  // Uncached decode; null when the file cannot be read as Ogg Vorbis.
  static std::shared_ptr<AudioBuffer> decodeOgg(const std::string& path, std::string& error);
  static void clearCache();

  static constexpr double kKeptSeconds = 10.0;  // clips up to this length stay cached
  // A song's folder is downloaded: a file that would decode to more than this (a long
  // stream of silence, or a tiny claimed sample rate stretched to the device's) is refused.
  static constexpr double kLongestSeconds = 15 * 60.0;

 private:
  DecodedSoundBudget::Share budget_;  // what a decode took; given back with the buffer
};
