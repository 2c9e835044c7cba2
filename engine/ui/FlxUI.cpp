#include "engine/ui/FlxUI.h"

#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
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
  static long long claimedAt = -1;
  if (!FlxG::game) return true;
  const long long now = FlxG::game->updateCount();
  if (now == claimedAt) return false;
  claimedAt = now;
  return true;
}
