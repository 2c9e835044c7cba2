/*
 * Drives one mixer voice: the position, loop-end count and end flag live in the voice, while the
 * volume, fade and pause flag live here. play(), pause(), resume(), stop() and setTime() first
 * sync the mixer, then lock it, change the voice and anchor it. Completions arrive as marks on the
 * voice, which update() collects under the lock and turns into onComplete calls after releasing
 * it.
 */
#include "engine/audio/FlxSound.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"

namespace {

constexpr double kRate = AudioDevice::kSampleRate;

// Rounds to the nearest frame and clamps to the sound: 1000 ms is frame 44100, a negative time
// gives 0, and a time past the end gives length.
int64_t toFrames(double milliseconds, int64_t length) {
  const auto frames = static_cast<int64_t>(std::llround(milliseconds * kRate / 1000.0));
  return std::clamp<int64_t>(frames, 0, length);
}

double toMilliseconds(double frames) { return frames * 1000.0 / kRate; }

}  // namespace

std::string FlxSound::fileFor(const std::string& id) { return Assets::fileFor(id); }

FlxSound::FlxSound() : voice_(std::make_shared<Voice>()) {}

FlxSound::~FlxSound() { Mixer::shared().detach(voice_); }

FlxSound& FlxSound::loadEmbedded(const std::string& id, bool looped, bool autoDestroy,
                                 std::function<void()> onComplete) {
  if (isDestroyed()) return *this;
  // Loaded before the mixer is locked, since a decode can take long.
  auto buffer = AudioBuffer::load(fileFor(id));
  Mixer& mixer = Mixer::shared();
  mixer.attach(voice_);
  {
    // One lock covers the whole switch, so a render under it cannot pair the new buffer with the
    // old file's position. Clearing loopEnds and ended keeps the old file's completions from
    // reaching the new onComplete.
    auto lock = mixer.lock();
    voice_->buffer = std::move(buffer);
    voice_->position = 0;
    voice_->playing = false;
    voice_->looping = looped;
    voice_->loopEnds = 0;
    voice_->ended = false;
    mixer.anchor(*voice_);
  }
  assetId_ = id;
  this->looped = looped;
  this->autoDestroy = autoDestroy;
  this->onComplete = std::move(onComplete);
  paused_ = false;
  holdCompletion_ = false;
  fading_ = false;  // the previous file's fade does not carry over to this one
  fadeComplete_ = nullptr;
  return *this;
}

FlxSound& FlxSound::play(bool forceRestart, double startTime) {
  if (isDestroyed() || !loaded()) return *this;
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  Voice& v = *voice_;
  if (v.playing && !forceRestart) return *this;
  // A restart goes to startTime, even 0, and drops completions not yet collected. Without it, a
  // startTime of 0 means "from where it stands", so play() after a pause at 2000 ms goes on from
  // there.
  if (forceRestart) {
    v.position = toFrames(startTime, v.frames());
    v.loopEnds = 0;
    v.ended = false;
  } else if (startTime > 0) {
    v.position = toFrames(startTime, v.frames());
  }
  v.looping = looped;
  v.playing = true;
  mixer.anchor(v);
  paused_ = false;
  return *this;
}

FlxSound& FlxSound::pause() {
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  // Leaves paused_ false for a sound that was not playing, so a later resume() cannot start it.
  if (!voice_->playing) return *this;
  // Keep what was heard, not what was rendered ahead of it.
  voice_->position = static_cast<int64_t>(mixer.interpolatedFrames(*voice_));
  voice_->playing = false;
  mixer.anchor(*voice_);
  paused_ = true;
  return *this;
}

FlxSound& FlxSound::resume() {
  if (!paused_ || isDestroyed()) return *this;
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  voice_->playing = true;
  mixer.anchor(*voice_);
  paused_ = false;
  return *this;
}

FlxSound& FlxSound::stop() {
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  voice_->playing = false;
  voice_->position = 0;
  voice_->loopEnds = 0;
  // A stop is not a completion: marks that update() has not collected are dropped, and onComplete
  // is not called for them.
  voice_->ended = false;
  mixer.anchor(*voice_);
  paused_ = false;
  return *this;
}

void FlxSound::fadeIn(double duration, double from, double to, std::function<void()> onComplete) {
  // A sound already playing keeps its position. With nothing loaded play() does nothing, but the
  // fade still runs and calls its callback.
  if (!playing()) play();
  fadeFrom_ = from;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fading_ = true;
  fadeComplete_ = std::move(onComplete);
  setVolume(from);
}

void FlxSound::fadeOut(double duration, double to, std::function<void()> onComplete) {
  // Starting from the current volume avoids a jump when this cuts into another fade, whose
  // callback is replaced without being called. The sound plays on at `to` unless the callback
  // stops it.
  fadeFrom_ = volume_;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fading_ = true;
  fadeComplete_ = std::move(onComplete);
}

bool FlxSound::playing() const {
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  return voice_->playing;
}

bool FlxSound::paused() const { return paused_; }

double FlxSound::time() const {
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  return toMilliseconds(mixer.interpolatedFrames(*voice_));
}

void FlxSound::setTime(double milliseconds) {
  if (isDestroyed()) return;
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  auto lock = mixer.lock();
  voice_->position = toFrames(milliseconds, voice_->frames());
  mixer.anchor(*voice_);
  if (voice_->position >= voice_->frames()) holdCompletion_ = true;
}

// The buffer pointer is written only on the main thread, so reading it needs no lock.
double FlxSound::length() const { return toMilliseconds(static_cast<double>(voice_->frames())); }

bool FlxSound::loaded() const { return voice_->buffer != nullptr; }

void FlxSound::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  Mixer& mixer = Mixer::shared();
  auto lock = mixer.lock();
  voice_->gain = static_cast<float>(volume_);
}

void FlxSound::update(double elapsed) {
  if (isDestroyed()) return;
  // Runs before completions are collected, so a fade callback that calls stop() also drops those
  // waiting.
  updateFade(elapsed);
  Mixer& mixer = Mixer::shared();
  mixer.sync();
  int loopEnds = 0;
  bool ended = false;
  {
    auto lock = mixer.lock();
    // looped can be set directly at any time; the voice gets the new value here.
    voice_->looping = looped;
    // After a seek to the end, one update leaves the marks on the voice and the next one delivers
    // them.
    if (holdCompletion_) {
      holdCompletion_ = false;
    } else {
      loopEnds = voice_->loopEnds;
      ended = voice_->ended;
      voice_->loopEnds = 0;
      voice_->ended = false;
    }
  }
  // Handlers run with the lock released, as they may call play() or stop(), which take it.
  deliverCompletions(loopEnds, ended);
}

void FlxSound::updateFade(double elapsed) {
  if (!fading_) return;
  fadeElapsed_ += elapsed;
  // A duration of 0 or less finishes in one update. Otherwise, fading from 0.2 to 1.0 over 2 s,
  // 0.5 s gives t = 0.25 and a volume of 0.4.
  const double t = fadeDuration_ > 0 ? std::min(1.0, fadeElapsed_ / fadeDuration_) : 1.0;
  setVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
  if (t < 1.0) return;
  fading_ = false;
  // Moved out and cleared before the call, so a callback may start a new fade without losing that
  // fade's own callback.
  auto done = std::move(fadeComplete_);
  fadeComplete_ = nullptr;
  if (done) done();
}

void FlxSound::deliverCompletions(int loopEnds, bool ended) {
  // Copies: a handler may replace onComplete or destroy the sound.
  for (int i = 0; i < loopEnds && !isDestroyed(); ++i) {
    auto handler = onComplete;
    if (handler) handler();
  }
  if (!ended || isDestroyed()) return;
  auto handler = onComplete;
  if (handler) handler();
  // Loop ends alone never get this far: autoDestroy acts only on the final end, once the handler
  // has run.
  if (autoDestroy) destroy();
}

bool FlxSound::getProperty(const std::string& name, double& out) const {
  if (name != "volume") return false;
  out = volume_;
  return true;
}

bool FlxSound::setProperty(const std::string& name, double value) {
  if (name != "volume") return false;
  setVolume(value);
  return true;
}

void FlxSound::onDestroy() {
  Mixer& mixer = Mixer::shared();
  mixer.detach(voice_);
  {
    auto lock = mixer.lock();
    voice_->playing = false;
    voice_->position = 0;
    voice_->loopEnds = 0;
    voice_->ended = false;
  }
  voice_->buffer.reset();  // detached, so the audio thread no longer reads it
  paused_ = false;
  fading_ = false;
  onComplete = nullptr;  // handlers often hold their sound; break the cycle
  fadeComplete_ = nullptr;
}
