#include "options/ScrollSpeedOption.h"

#include <algorithm>

#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "options/OptionsMenu.h"

// Rounded to the step, so stepping back to 1 lands on exactly 1 (the chart's own speed)
// and not on 1.0000000000000002.
bool ScrollSpeedOption::step(double delta) {
  const double sum = dyn::toFloat(FlxG::save.get(SaveData::scrollSpeed), 1) + delta;
  const double next = std::clamp(OptionsMenu::truncateFloat(sum, 1), 1.0, 10.0);
  FlxG::save.set(SaveData::scrollSpeed, next);
  OptionsMenu::setBottomLine("Current Scroll Speed: " + fmt::number(OptionsMenu::truncateFloat(next, 1)) +
                             " - Description - " + description);
  return true;
}
