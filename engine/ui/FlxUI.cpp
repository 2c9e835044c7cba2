/*
 * Routes widget events to the current state, dropping them when there is none, and lets one caller
 * claim each mouse press.
 */
#include "engine/ui/FlxUI.h"

#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"

void FlxUI::update(double elapsed) { updateTopFirst(elapsed); }

void FlxUI::event(const std::string& id, FlxBasic* sender, const Dynamic& data, const std::vector<Dynamic>& params) {
  if (auto state = FlxG::state()) state->getEvent(id, sender, data, params);
}

bool FlxUI::claimClick() {
  // Remembers the press count of the last claimed press, so later callers are refused until a new
  // press.
  static long long claimed = -1;
  if (!FlxG::mouse.justPressed() || FlxG::mouse.pressCount() == claimed) return false;
  claimed = FlxG::mouse.pressCount();
  return true;
}
