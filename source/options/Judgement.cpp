/*
 * Steps the safe-frame count and reports the timings that follow from it. The order in step()
 * matters: the count is saved, Conductor recalculates, and only then does readout() read
 * Conductor's values.
 */
#include "options/Judgement.h"

#include <algorithm>

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "options/OptionsMenu.h"

// A count saved outside the range moves straight to its nearer end on a step toward it.
bool Judgement::step(int delta) {
  const long long current = Conductor::safeFrames;
  const long long next = std::clamp<long long>(current + delta, minFrames, maxFrames);
  // Refuses a step that changes nothing or runs against delta. From 25, RIGHT clamps to 20 and
  // (-5) * 1 is refused; LEFT also gives 20, and (-5) * (-1) = 5 passes.
  if ((next - current) * delta <= 0) return false;
  FlxG::save.set(SaveData::frames, static_cast<int>(next));
  Conductor::recalculateTimings();
  OptionsMenu::setBottomLine(readout());
  return true;
}

std::string Judgement::readout() const {
  auto ms = [](double value) { return fmt::number(OptionsMenu::truncateFloat(value, 0)) + "ms"; };
  const double ts = Conductor::timeScale;
  return "Current Safe Frames: " + std::to_string(Conductor::safeFrames) + " - Description - " + description +
         " - SIK: " + ms(45 * ts) + " GD: " + ms(90 * ts) + " BD: " + ms(135 * ts) + " SHT: " + ms(155 * ts) +
         " TOTAL: " + ms(Conductor::safeZoneOffset);
}
