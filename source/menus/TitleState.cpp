#include "menus/TitleState.h"

#include "engine/assets/Assets.h"
#include "engine/game/FlxG.h"

void TitleState::create() {
  Polymod::init({"mods", {"introMod"}});
  FlxG::save.bind("zorbit", "Pelloq99");
}

void TitleState::update(double elapsed) { FlxState::update(elapsed); }
