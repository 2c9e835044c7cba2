#include "options/FPSCapOption.h"

#include <algorithm>

#include "core/Main.h"
#include "core/SaveData.h"
#include "core/TyvoEngineData.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"
#include "options/OptionsMenu.h"

// A step that would leave the range stops at its end, so the next start keeps the value.
bool FPSCapOption::step(int delta) {
  const auto saved = dyn::toInt(FlxG::save.get(SaveData::fpsCap), TyvoEngineData::defaultFpsCap);
  const auto next = std::clamp<long long>(saved + delta, TyvoEngineData::minFpsCap, TyvoEngineData::maxFpsCap);
  if (next == saved) return false;
  FlxG::save.set(SaveData::fpsCap, next);
  Main::setFPSCap(static_cast<double>(next));
  OptionsMenu::setBottomLine("Current FPS Cap: " + std::to_string(next) + " - Description - " + description);
  return true;
}
