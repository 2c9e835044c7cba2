/*
 * Flips the saved accuracy mode between 0 and 1, then rebuilds the row's label from the stored
 * value.
 */
#include "options/AccuracyDOption.h"

#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"

namespace {
bool isByRating() {
  const Dynamic& mode = FlxG::save.get(SaveData::accuracyMod);
  return mode.is_number() && mode.get<double>() == 0;
}
}  // namespace

bool AccuracyDOption::press() {
  const Dynamic& mode = FlxG::save.get(SaveData::accuracyMod);
  // Only a numeric 1 counts as the curve, so a non-numeric value becomes 1 on the first press.
  const bool wasCurve = mode.is_number() && mode.get<double>() == 1;
  FlxG::save.set(SaveData::accuracyMod, wasCurve ? 0 : 1);
  relabel();
  return true;
}

std::string AccuracyDOption::updateDisplay() const {
  return std::string("Accuracy Mode: ") + (isByRating() ? "Accurate" : "Complex");
}
