#pragma once
// A weak hold on a screen for the timers and tweens of a set-piece that may outlive it:
// each step asks standing() first, so none touches a screen that has been left.
#include <memory>

#include "engine/display/FlxBasic.h"

class StandingScreen {
 public:
  explicit StandingScreen(FlxBasic& screen) : screen_(screen.shared_from_this()) {}
  bool standing() const {
    auto screen = screen_.lock();
    return screen && !screen->isDestroyed();
  }

 private:
  std::weak_ptr<FlxBasic> screen_;
};
