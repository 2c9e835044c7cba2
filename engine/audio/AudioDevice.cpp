/*
 * Feeds a render callback either from SDL's audio thread or, in the null device, from poll() and
 * pump() on the caller's thread. Both devices count the frames asked for and note where the latest
 * buffer starts, and playbackSeconds() reports that start plus a progress limited to the buffer's
 * length. Opening tries SDL unless the dummy driver is requested, and falls back to the null
 * device on failure.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

namespace {

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(Render render) : render_(std::move(render)) {}
  ~SdlAudioDevice() override {
    // Closing the device first ends the callbacks, which use this object's members. Each step is
    // skipped if start() did not get that far.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool start(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the spec, so render_ can count on float stereo at
    // kSampleRate.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the hardware format
    if (id_ == 0) {
      error = SDL_GetError();
      return false;
    }
    // SDL opens a device paused; callbacks begin only after this.
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

  double playbackSeconds() const override {
    std::lock_guard<std::mutex> lock(timing_);
    // A 1024-frame buffer lasts about 23.2 ms: if the next callback is late, time stops at the
    // buffer's end instead of running past what was rendered.
    const double since = std::clamp(steadySeconds() - callbackAt_, 0.0, lastDuration_);
    return static_cast<double>(framesBefore_) / kSampleRate + since;
  }

 private:
  static void callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    {
      // The timing lock is released before rendering so the mixer's lock is never
      // taken while this one is held (the main thread takes them the other way round).
      std::lock_guard<std::mutex> lock(self->timing_);
      self->framesBefore_ = self->framesTotal_;
      self->framesTotal_ += frames;
      self->callbackAt_ = steadySeconds();
      self->lastDuration_ = static_cast<double>(frames) / kSampleRate;
    }
    // Frames that render_ leaves unwritten must be silence.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    self->render_(reinterpret_cast<float*>(stream), frames);
  }

  Render render_;
  SDL_AudioDeviceID id_ = 0;
  bool initialised_ = false;
  mutable std::mutex timing_;
  int64_t framesBefore_ = 0, framesTotal_ = 0;
  double callbackAt_ = 0, lastDuration_ = 0;
};

bool dummyDriverRequested() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::string(driver) == "dummy";
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Render render) {
  if (dummyDriverRequested()) return openNull(std::move(render));
  // Copied, not moved, so the fallback below still has a callback to hand over.
  auto device = std::make_unique<SdlAudioDevice>(render);
  std::string error;
  if (device->start(error)) return device;
  ZV_TRACE("no audio device (" + error + "); sound is rendered silently");
  device.reset();
  return openNull(std::move(render));
}

std::unique_ptr<AudioDevice> AudioDevice::openNull(Render render) {
  return std::make_unique<NullAudioDevice>(std::move(render));
}

NullAudioDevice::NullAudioDevice(Render render, int bufferFrames)
    : render_(std::move(render)), bufferFrames_(std::max(1, bufferFrames)) {}

double NullAudioDevice::playbackSeconds() const {
  return std::clamp(deviceSeconds_, lastStart_, lastStart_ + lastDuration_);
}

void NullAudioDevice::poll() {
  const Clock& clock = Clock::current();
  const double now = clock.seconds();
  // Only time that passes on the same clock counts. After a swap, the first poll just takes the
  // new clock's reading as its base, and a clock that steps back adds nothing.
  if (clock_ == &clock) deviceSeconds_ += std::max(0.0, now - clockSeconds_);
  clock_ = &clock;
  clockSeconds_ = now;
  // A long jump of the clock (a test's fast-forward) is caught up in one-second chunks.
  for (;;) {
    const double behind = deviceSeconds_ * kSampleRate - static_cast<double>(rendered_);
    // Being exactly level still renders: with 512-frame buffers, a first poll renders one, which
    // puts behind at -512 until the clock has moved about 11.6 ms.
    if (behind < 0) break;
    renderBuffer(behind > kSampleRate ? kSampleRate : bufferFrames_);
  }
}

void NullAudioDevice::pump(int frames) {
  // This raises rendered_ but not deviceSeconds_, so later polls render nothing until the clock
  // has caught up.
  if (frames > 0) renderBuffer(frames);
}

void NullAudioDevice::renderBuffer(int frames) {
  lastStart_ = static_cast<double>(rendered_) / kSampleRate;
  lastDuration_ = static_cast<double>(frames) / kSampleRate;
  rendered_ += frames;
  scratch_.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
  if (render_) render_(scratch_.data(), frames);
}
