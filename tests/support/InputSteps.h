#pragma once
// Drives the input devices the way the game loop does, without a loop.
#include "engine/game/FlxG.h"
#include "engine/input/FlxAction.h"

namespace inputsteps {

// All keys up, no gamepads, a fresh action frame.
inline void clearDevices() {
  FlxG::keys.reset();
  for (int id : FlxG::gamepads.getActiveGamepadIDs()) FlxG::gamepads.disconnect(id);
  FlxG::gamepads.lastActive = nullptr;
  FlxInputFrame::advance();
}

// What the game loop does at the start of each update.
inline void step() {
  FlxG::keys.update();
  FlxG::gamepads.update();
  FlxInputFrame::advance();
}

}  // namespace inputsteps
