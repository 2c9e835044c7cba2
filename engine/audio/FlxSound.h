#pragma once
// Sounds and music over our own mixer. Ogg Vorbis files are decoded once and cached.
//
// A paused or merely loaded sound keeps a set `time`; play() without force starts
// there. stop() and a natural end rewind to 0. A looping sound's onComplete runs at
// every loop end. Completions are delivered on the main thread during update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/FlxBasic.h"

class AudioBuffer;  // decoded PCM, shared between sounds of one asset
class Mixer;

class FlxSound : public FlxBasic {
 public:
  FlxSound();
  ~FlxSound() override;

  // The file an asset id names, empty when the libraries refuse the id; a string that is
  // no asset id at all is a file path as it stands.
  static std::string fileFor(const std::string& id);

  // Asset id or file path.
  FlxSound& loadEmbedded(const std::string& id, bool looped = false, bool autoDestroy = false,
                         std::function<void()> onComplete = nullptr);
  FlxSound& play(bool forceRestart = false, double startTime = 0);
  FlxSound& pause();
  FlxSound& resume();
  FlxSound& stop();

  void fadeIn(double duration = 1, double from = 0, double to = 1, std::function<void()> onComplete = nullptr);
  void fadeOut(double duration = 1, double to = 0, std::function<void()> onComplete = nullptr);

  bool playing() const;
  bool paused() const;
  double time() const;               // milliseconds, accurate between mixer callbacks
  void setTime(double milliseconds);
  double length() const;             // milliseconds
  double volume() const { return volume_; }
  void setVolume(double v);
  bool looped = false;
  bool autoDestroy = false;
  bool persist = false;              // survives screen switches (music)
  std::function<void()> onComplete;
  std::string assetId() const { return assetId_; }
  bool loaded() const;

  void update(double elapsed) override;
  bool getProperty(const std::string& name, double& out) const override;
  bool setProperty(const std::string& name, double value) override;

  struct Voice;  // mixer-side state

 protected:
  void onDestroy() override;

 private:
  void updateFade(double elapsed);
  void deliverCompletions(int loopEnds, bool ended);

  std::shared_ptr<Voice> voice_;
  std::string assetId_;
  double volume_ = 1.0;
  bool paused_ = false;
  // A seek to the very end must not complete the sound before the next frame's update.
  bool holdCompletion_ = false;
  // fade state
  bool fading_ = false;
  double fadeFrom_ = 0, fadeTo_ = 0, fadeDuration_ = 0, fadeElapsed_ = 0;
  std::function<void()> fadeComplete_;
};

// FlxG.sound
class SoundFrontEnd {
 public:
  std::shared_ptr<FlxSound> music;                 // exists (maybe stopped) once playMusic ran
  std::vector<std::shared_ptr<FlxSound>> list;     // sounds of the current screen
  double volume = 1.0;
  bool muted = false;

  // Replaces whatever music plays (even the same track) and clears its onComplete.
  void playMusic(const std::string& id, double volume = 1, bool looped = true);
  std::shared_ptr<FlxSound> load(const std::string& id, double volume = 1, bool looped = false,
                                 bool autoDestroy = false, bool autoPlay = false,
                                 std::function<void()> onComplete = nullptr);
  std::shared_ptr<FlxSound> play(const std::string& id, double volume = 1, bool looped = false,
                                 bool autoDestroy = true, std::function<void()> onComplete = nullptr);
  void pause();    // every sound, for focus loss
  void resume();
  void update(double elapsed);
  // A screen switch: every sound of the list dies; the music stays.
  void destroySounds(bool includeMusic = false);
  double effectiveVolume() const { return muted ? 0.0 : volume; }

 private:
  void applyVolume() const;
  std::vector<std::weak_ptr<FlxSound>> pausedByFocus_;  // what pause() stopped, for resume()
};
