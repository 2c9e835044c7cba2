/*
 * Switches to LoadReplayState and returns false, so the menu keeps the row's label.
 */
#include "options/ReplayOption.h"

#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "options/LoadReplayState.h"

bool ReplayOption::press() {
  ZV_TRACE("switch");
  FlxG::switchState(std::make_shared<LoadReplayState>());
  return false;
}
