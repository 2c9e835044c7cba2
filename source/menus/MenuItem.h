#pragma once
// One week's title image in the story menu: eases toward its slot and flashes once its
// week has been started.
#include <memory>

#include "engine/group/FlxSpriteGroup.h"

class MenuItem : public FlxSpriteGroup {
 public:
  MenuItem(double x, double y, int weekNum = 0);
  void startFlashing() { isFlashing = true; }
  void update(double elapsed) override;
  // Frames of one flash cycle from the last frame's elapsed time; the nominal
  // frame rate stands in for a zero or unusable time.
  static int fakeFramerateFor(double elapsed);

  double targetY = 0;
  std::shared_ptr<FlxSprite> week;
  int flashingInt = 0;
  bool isFlashing = false;
  int fakeFramerate = 12;
};
