/*
 * Adds the 16-bit stereo samples of every playing voice into the float buffer that the audio
 * device hands to its callback. The main thread attaches and detaches voices, and the callback
 * moves their positions and raises their end events, all under one mutex. Each callback also notes
 * where a voice stood and at what device time, from which a position between callbacks is worked
 * out. The finished output is kept in a ring for later reading.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRate = AudioDevice::kSampleRate;
}

Mixer& Mixer::shared() {
  static Mixer* mixer = new Mixer();  // leaked on purpose: sounds may outlive static teardown
  return *mixer;
}

void Mixer::attach(const std::shared_ptr<Voice>& voice) {
  // Must come before the lock: opening a device takes the same non-recursive mutex and would
  // deadlock.
  ensureDevice();
  std::lock_guard<std::mutex> guard(mutex_);
  if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) voices_.push_back(voice);
}

void Mixer::detach(const std::shared_ptr<Voice>& voice) {
  std::lock_guard<std::mutex> guard(mutex_);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::sync() {
  ensureDevice();
  device_->poll();
}

double Mixer::deviceSeconds() { return device_ ? device_->playbackSeconds() : 0.0; }

// Adds the device time passed since the anchor, but never more than the last callback rendered.
// With anchor 1000 and advance 512, 300 frames later gives 1300 and 900 frames later gives 1512; a
// looping voice of 1200 frames wraps 1300 to 100.
double Mixer::interpolatedFrames(const Voice& voice) {
  if (!voice.playing) return static_cast<double>(voice.position);
  const double since = (deviceSeconds() - voice.anchorSeconds) * kRate;
  double t = static_cast<double>(voice.anchorPosition) +
             std::clamp(since, 0.0, static_cast<double>(voice.advance));
  const auto length = static_cast<double>(voice.frames());
  if (voice.looping && length > 0) return std::fmod(t, length);
  return std::min(t, length);
}

void Mixer::anchor(Voice& voice) {
  voice.anchorPosition = voice.position;
  voice.anchorSeconds = deviceSeconds();
  // With no advance the reported position stands still until the next callback sets a new anchor.
  voice.advance = 0;
}

void Mixer::setMasterVolume(double volume) {
  std::lock_guard<std::mutex> guard(mutex_);
  master_ = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

double Mixer::masterVolume() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return master_;
}

NullAudioDevice& Mixer::openNullDevice(int bufferFrames) {
  auto device = std::make_unique<NullAudioDevice>([this](float* out, int frames) { render(out, frames); },
                                                  bufferFrames);
  NullAudioDevice& ref = *device;
  installDevice(std::move(device));
  return ref;
}

AudioDevice& Mixer::device() {
  ensureDevice();
  return *device_;
}

void Mixer::ensureDevice() {
  if (!device_) installDevice(AudioDevice::open([this](float* out, int frames) { render(out, frames); }));
}

void Mixer::installDevice(std::unique_ptr<AudioDevice> device) {
  // The old device is closed without the lock: its callback may be waiting for it.
  device_.reset();
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // The frame count restarts with the new device, so anchors taken on the old device's time are
    // reset to zero too.
    renderedFrames_ = 0;
    for (auto& voice : voices_) {
      voice->anchorPosition = voice->position;
      voice->anchorSeconds = 0;
      voice->advance = 0;
    }
  }
  device_ = std::move(device);
}

void Mixer::render(float* out, int frames) {
  std::lock_guard<std::mutex> guard(mutex_);
  const double start = static_cast<double>(renderedFrames_) / kRate;
  for (auto& voice : voices_) {
    voice->anchorPosition = voice->position;
    voice->anchorSeconds = start;
    voice->advance = 0;
    if (voice->playing) renderVoice(*voice, out, frames);
  }
  const int samples = frames * AudioDevice::kChannels;
  // Voices are summed unbounded; only the total, after the master volume, is clipped.
  for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
  renderedFrames_ += frames;
  remember(out, frames);
}

void Mixer::renderVoice(Voice& voice, float* out, int frames) {
  const int64_t length = voice.frames();
  const int16_t* src = length > 0 ? voice.buffer->samples.data() : nullptr;
  const float gain = voice.gain * AudioBuffer::kScale;
  int done = 0;
  for (;;) {
    // The end is tested before the frame count, so a voice that runs out exactly at the buffer's
    // end is reported in this callback, not the next. A loop of 4 frames filling 10 copies 4, 4
    // and 2, leaving loopEnds up by 2 and position at 2. An empty buffer ends even when looping,
    // which keeps this loop finite.
    if (voice.position >= length) {
      if (voice.looping && length > 0) {
        voice.position = 0;
        ++voice.loopEnds;
      } else {
        voice.playing = false;
        voice.position = 0;
        voice.ended = true;
        break;
      }
    }
    if (done >= frames) break;
    const auto n = static_cast<int>(std::min<int64_t>(frames - done, length - voice.position));
    const int16_t* in = src + voice.position * 2;
    float* dst = out + static_cast<int64_t>(done) * 2;
    // Adds rather than assigns, so the buffer has to arrive silent.
    for (int i = 0; i < n * 2; ++i) dst[i] += in[i] * gain;
    done += n;
    voice.position += n;
  }
  voice.advance = done;
}

void Mixer::remember(const float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const size_t slot = static_cast<size_t>(recentWrite_ % kRecentFrames) * 2;
    recent_[slot] = out[i * 2];
    recent_[slot + 1] = out[i * 2 + 1];
    ++recentWrite_;
  }
}

std::vector<float> Mixer::recentOutput(int frames) {
  std::lock_guard<std::mutex> guard(mutex_);
  frames = std::clamp(frames, 0, kRecentFrames);
  std::vector<float> result(static_cast<size_t>(frames) * 2, 0.0f);
  for (int i = 0; i < frames; ++i) {
    const int64_t frame = recentWrite_ - frames + i;
    // Frames before the start stay zero: asking for 4 after 2 were written gives two silent
    // frames, then the two.
    if (frame < 0) continue;
    const size_t slot = static_cast<size_t>(frame % kRecentFrames) * 2;
    result[static_cast<size_t>(i) * 2] = recent_[slot];
    result[static_cast<size_t>(i) * 2 + 1] = recent_[slot + 1];
  }
  return result;
}
