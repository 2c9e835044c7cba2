#pragma once
// Plays a cutscene on the shared video player, with the sound beside it kept in step
// with the frames, then switches to the target screen. P pauses picture and sound,
// RESET restarts, ACCEPT ends both. The menu music stays silent meanwhile.
#include <memory>
#include <string>

#include "core/MusicBeatState.h"

class FlxSound;
class FlxText;
class WebmHandler;

class VideoState : public MusicBeatState {
 public:
  static constexpr double kResyncMs = 50;  // a smaller drift of the sound is left alone

  VideoState(std::string source, std::shared_ptr<FlxState> toTrans, int frameSkipLimit = -1,
             bool autoPause = false);

  void create() override;
  void update(double elapsed) override;

  std::string leSource;
  std::shared_ptr<FlxState> transClass;
  std::shared_ptr<FlxText> txt;
  double fuckingVolume = 1;
  bool notDone = true;
  std::shared_ptr<FlxSound> vidSound;
  bool useSound = false;
  double soundMultiplier = 1;
  double prevSoundMultiplier = 1;
  int videoFrames = 0;  // 0: unknown, so the sound plays without resync
  std::string defaultText;
  bool doShit = false;
  std::string pauseText = "Press P To Pause/Unpause";
  bool autoPause = false;
  bool musicPaused = false;

  // The integer a frame-count file starts with; 0 when it starts with none.
  static int readFrameCount(const std::string& text);

 private:
  static std::string besideVideo(const std::string& path, const std::string& extension);
  void startSound();
  void syncSound(WebmHandler& video);
  void placeSoundAtPicture(WebmHandler& video);
  double shownFraction(WebmHandler& video) const;  // of the video's frames, 0 to 1
  void pauseSoundWithPicture(bool paused);
  void handleKeys(WebmHandler& video);
  // Gives the music back and goes on to the target, once.
  void leave();

  bool syncing_ = false;
};
