#pragma once
// The mixer's output: SDL audio, or a null device the engine clock drives (headless).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Clock;

class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  using Render = std::function<void(float* out, int frames)>;

  virtual ~AudioDevice() = default;
  // Device time in seconds of audio rendered so far, interpolated between callbacks.
  virtual double playbackSeconds() const = 0;
  virtual void lock() {}
  virtual void unlock() {}
  // Gives a device without its own thread the chance to render; called before queries.
  virtual void poll() {}
  virtual bool isNull() const { return false; }

  // Opens SDL audio; falls back to a null device when no audio device can open.
  // Under SDL_AUDIODRIVER=dummy the null device is used so that headless runs are exact.
  static std::unique_ptr<AudioDevice> open(Render render);
  // A device rendered only when pump() is called or the engine clock moves on (tests, dummy driver).
  static std::unique_ptr<AudioDevice> openNull(Render render);
};

// Renders whole buffers as Clock::current() passes their start, like a real device
// that asks for a buffer the moment it starts playing the previous one's end.
class NullAudioDevice : public AudioDevice {
 public:
  static constexpr int kDefaultBufferFrames = 512;

  explicit NullAudioDevice(Render render, int bufferFrames = kDefaultBufferFrames);
  double playbackSeconds() const override;
  void poll() override;
  bool isNull() const override { return true; }

  // One callback of `frames` frames, now, whatever the clock says.
  void pump(int frames);
  int64_t renderedFrames() const { return rendered_; }
  int bufferFrames() const { return bufferFrames_; }

 private:
  void renderBuffer(int frames);

  Render render_;
  int bufferFrames_;
  std::vector<float> scratch_;
  int64_t rendered_ = 0;
  double deviceSeconds_ = 0;   // clock time elapsed since the device opened
  double lastStart_ = 0, lastDuration_ = 0;
  const Clock* clock_ = nullptr;  // the clock last read; a swapped clock restarts the count
  double clockSeconds_ = 0;
};
