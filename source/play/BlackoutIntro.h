#pragma once
// Story mode's blackout before "frost-hollow": the lights come on with a sound, the camera
// starts close above the stage and zooms out to its rest zoom, then the countdown starts.
#include <memory>

#include "play/StandingScreen.h"

class FlxSprite;
class FlxTimer;
class PlayState;

class BlackoutIntro : public std::enable_shared_from_this<BlackoutIntro> {
 public:
  // Adds the black screen, hides the HUD and starts the first step 0.1 s later.
  static std::shared_ptr<BlackoutIntro> start(PlayState& play);

  explicit BlackoutIntro(PlayState& play);
  std::shared_ptr<FlxSprite> blackout;

 private:
  void lightsOn();
  void zoomOut();

  PlayState& play_;
  StandingScreen screen_;
};
