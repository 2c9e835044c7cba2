#include "options/Judgement.h"

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "options/OptionsMenu.h"

bool Judgement::step(int delta) {
  const int next = Conductor::safeFrames + delta;
  if (next < minFrames || next > maxFrames) return false;
  FlxG::save.set(SaveData::frames, next);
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
