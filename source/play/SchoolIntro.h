#pragma once
// Story mode's opening of the dialogue songs: a black screen fades away in seven 0.3 s
// ticks, then the dialogue box shows (or, without one, the countdown starts). For "thorns"
// a red screen and the spirit's death come first.
#include <memory>

#include "play/StandingScreen.h"

class DialogueBox;
class FlxSprite;
class FlxTimer;
class PlayState;

class SchoolIntro : public std::enable_shared_from_this<SchoolIntro> {
 public:
  // The set-up's schoolIntro: builds the screens and the spirit and starts the fade.
  static std::shared_ptr<SchoolIntro> start(PlayState& play, std::shared_ptr<DialogueBox> box);

  SchoolIntro(PlayState& play, std::shared_ptr<DialogueBox> box);
  std::shared_ptr<FlxSprite> black, red, spirit;

  // When the death sound ends: the spirit and the red screen go, the camera comes back from
  // white and the dialogue follows. Runs once.
  void deathSoundEnded();

 private:
  void fadeTick(FlxTimer& timer);
  void spiritTick(FlxTimer& timer);
  void spiritDies();

  PlayState& play_;
  StandingScreen screen_;
  std::shared_ptr<DialogueBox> box_;
  std::shared_ptr<FlxTimer> whiteFade_;
  bool soundEnded_ = false;
};
