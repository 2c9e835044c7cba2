#include "engine/ui/FlxUI.h"

#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"

void FlxUI::update(double elapsed) {
  sync();
  FlxObject::update(elapsed);
  sync();
  for (size_t i = group.members.size(); i-- > 0;) {
    auto member = group.members[i];
    if (member && member->exists && member->active) member->update(elapsed);
  }
}

void FlxUI::event(const std::string& id, FlxBasic* sender, const Dynamic& data, const std::vector<Dynamic>& params) {
  if (auto state = FlxG::state()) state->getEvent(id, sender, data, params);
}

bool FlxUI::claimClick() {
  static long long claimed = -1;
  if (!FlxG::mouse.justPressed() || FlxG::mouse.pressCount() == claimed) return false;
  claimed = FlxG::mouse.pressCount();
  return true;
}
