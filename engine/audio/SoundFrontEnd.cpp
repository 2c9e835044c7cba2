/*
 * Keeps one music sound apart from the list of the screen's sounds, and drives both from update().
 * Volume and mute are not applied per sound but pushed to the mixer as one master volume.
 * Destroyed sounds leave the list at the end of an update or of destroySounds().
 */
#include "engine/audio/FlxSound.h"
#include "engine/audio/Mixer.h"

#include <algorithm>

void SoundFrontEnd::playMusic(const std::string& id, double volume, bool looped) {
  // A live music object is reused, so pointers to it held elsewhere go on to the new track.
  if (!music || music->isDestroyed())
    music = std::make_shared<FlxSound>();
  else
    music->stop();
  music->loadEmbedded(id, looped);  // also drops the previous onComplete
  music->setVolume(volume);
  music->persist = true;
  applyVolume();
  music->play();
}

std::shared_ptr<FlxSound> SoundFrontEnd::load(const std::string& id, double volume, bool looped,
                                              bool autoDestroy, bool autoPlay,
                                              std::function<void()> onComplete) {
  auto sound = std::make_shared<FlxSound>();
  sound->loadEmbedded(id, looped, autoDestroy, std::move(onComplete));
  sound->setVolume(volume);
  list.push_back(sound);
  applyVolume();
  if (autoPlay) sound->play();
  return sound;
}

std::shared_ptr<FlxSound> SoundFrontEnd::play(const std::string& id, double volume, bool looped,
                                              bool autoDestroy, std::function<void()> onComplete) {
  return load(id, volume, looped, autoDestroy, true, std::move(onComplete));
}

void SoundFrontEnd::pause() {
  auto pauseOne = [this](const std::shared_ptr<FlxSound>& sound) {
    if (!sound || sound->isDestroyed() || !sound->playing()) return;
    sound->pause();
    // Held weakly, so a sound released before resume() is not kept alive and is simply skipped.
    pausedByFocus_.push_back(sound);
  };
  pauseOne(music);
  for (const auto& sound : list) pauseOne(sound);
}

void SoundFrontEnd::resume() {
  // Only what pause() stopped: a sound the game paused itself stays paused.
  for (const auto& weak : pausedByFocus_)
    if (auto sound = weak.lock()) sound->resume();
  pausedByFocus_.clear();
}

void SoundFrontEnd::update(double elapsed) {
  // The fields volume and muted are public and change without a call, so they are passed on every
  // frame.
  applyVolume();
  if (music && !music->isDestroyed() && music->active) music->update(elapsed);
  // The copy also keeps each sound alive while its own callback runs, even if that callback
  // removes it from the list.
  const auto current = list;  // completions may add sounds
  for (const auto& sound : current)
    if (sound && !sound->isDestroyed() && sound->active) sound->update(elapsed);
  std::erase_if(list, [](const std::shared_ptr<FlxSound>& s) { return !s || s->isDestroyed(); });
}

void SoundFrontEnd::destroySounds(bool includeMusic) {
  // A sound in the list marked persist survives too, unless includeMusic is set.
  for (const auto& sound : list)
    if (sound && (includeMusic || !sound->persist)) sound->destroy();
  std::erase_if(list, [](const std::shared_ptr<FlxSound>& s) { return !s || s->isDestroyed(); });
  if (includeMusic && music) {
    music->destroy();
    music.reset();
  }
}

void SoundFrontEnd::applyVolume() const { Mixer::shared().setMasterVolume(effectiveVolume()); }
