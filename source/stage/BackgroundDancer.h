#pragma once
// A dancer on the limousine, alternating its two dances on each beat.
#include "engine/display/FlxSprite.h"

class BackgroundDancer : public FlxSprite {
 public:
  BackgroundDancer(double x, double y);

  bool danceDir = false;

  void dance();
};
