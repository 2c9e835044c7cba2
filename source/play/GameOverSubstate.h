#pragma once
// The game-over overlay: the player's death animation, the loss sound, then the looping
// game-over music while the camera drifts onto the character. Accept retries the song
// (once), back returns to the story menu or free play at once.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatSubstate.h"

class Boyfriend;
class FlxObject;

class GameOverSubstate : public MusicBeatSubstate {
 public:
  // Where the dead character stands.
  GameOverSubstate(double x, double y);

  void update(double elapsed) override;
  void beatHit() override {}
  // The retry: confirm animation and sound, then a fade to black and a new play screen.
  void endBullshit();

  // "-pixel" on the two pixel-art stages.
  static std::string stageSuffixFor(const std::string& stage);
  static std::string characterFor(const std::string& stage);
  // The loss sound, the looping music and the retry music of a stage's game over.
  static std::vector<std::string> soundsFor(const std::string& stage);

  std::shared_ptr<Boyfriend> bf;
  std::shared_ptr<FlxObject> camFollow;
  std::string stageSuffix;
  bool isEnding = false;

 private:
  void leaveToMenu();
};
