/*
 * Answers ACCEPT by switching to a new GameplayCustomizeState; the label never changes, hence
 * false.
 */
#include "options/CustomizeGameplay.h"

#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "options/GameplayCustomizeState.h"

bool CustomizeGameplay::press() {
  ZV_TRACE("switch");
  FlxG::switchState(std::make_shared<GameplayCustomizeState>());
  return false;
}
