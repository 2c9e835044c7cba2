#pragma once
// Sums the playing voices into the device's buffer, under one lock shared with the
// main thread. Opens the audio device lazily on first use.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Voice.h"

class Mixer {
 public:
  using Voice = FlxSound::Voice;

  // The process-wide mixer; never destroyed, so sounds released at exit stay safe.
  static Mixer& shared();

  void attach(const std::shared_ptr<Voice>& voice);
  void detach(const std::shared_ptr<Voice>& voice);

  // Lets a null device render up to the engine clock. Call without holding the lock.
  void sync();
  std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }
  // Device time now; the caller holds the lock.
  double deviceSeconds();

  // Position of a voice between callbacks, in frames; the caller holds the lock.
  double interpolatedFrames(const Voice& voice);
  // Makes time() start from the voice's position now; the caller holds the lock.
  void anchor(Voice& voice);

  // The front end's volume and mute, applied over every voice.
  void setMasterVolume(double volume);
  double masterVolume() const;

  // Replaces the device by a clock-driven null one (tests).
  NullAudioDevice& openNullDevice(int bufferFrames = NullAudioDevice::kDefaultBufferFrames);
  AudioDevice& device();

  // The last `frames` frames sent to the device, interleaved stereo (silence before the start).
  std::vector<float> recentOutput(int frames);
  static constexpr int kRecentFrames = 16384;

 private:
  Mixer() = default;
  void ensureDevice();
  void installDevice(std::unique_ptr<AudioDevice> device);
  void render(float* out, int frames);
  void renderVoice(Voice& voice, float* out, int frames);
  void remember(const float* out, int frames);

  mutable std::mutex mutex_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::shared_ptr<Voice>> voices_;
  int64_t renderedFrames_ = 0;
  float master_ = 1.0f;
  std::vector<float> recent_ = std::vector<float>(static_cast<size_t>(kRecentFrames) * 2, 0.0f);
  int64_t recentWrite_ = 0;  // frames written to recent_ so far
};
