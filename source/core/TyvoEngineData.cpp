/*
 * Prepares the bound save record at start-up: missing settings get defaults, the frame-rate cap is
 * forced into range, and then the values are applied. The record must be bound before this runs.
 */
#include "core/TyvoEngineData.h"

#include "core/Conductor.h"
#include "core/Main.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"

namespace {

void setIfMissing(const char* field, Dynamic value) {
  // Only null counts as missing, so a stored false or 0 is kept.
  if (FlxG::save.get(field).is_null()) FlxG::save.set(field, std::move(value));
}

// A cap that is not a number is outside the range too: applied, it would read as 0.
void clampFpsCap() {
  setIfMissing(SaveData::fpsCap, TyvoEngineData::defaultFpsCap);
  const Dynamic& cap = FlxG::save.get(SaveData::fpsCap);
  // The kind is tested first because get<double>() throws on text. A cap of 300 becomes 120, not
  // the nearest limit 285.
  const bool inRange = cap.is_number() && cap.get<double>() >= TyvoEngineData::minFpsCap &&
                       cap.get<double>() <= TyvoEngineData::maxFpsCap;
  if (!inRange) FlxG::save.set(SaveData::fpsCap, TyvoEngineData::defaultFpsCap);
}

}  // namespace

void TyvoEngineData::initSave() {
  setIfMissing(SaveData::newInput, true);
  setIfMissing(SaveData::downscroll, false);
  setIfMissing(SaveData::dfjk, false);
  setIfMissing(SaveData::accuracyDisplay, true);
  setIfMissing(SaveData::offset, 0);
  setIfMissing(SaveData::songPosition, false);
  setIfMissing(SaveData::fps, false);
  // One test covers all three: without changedHit, stored coordinates are overwritten too.
  if (FlxG::save.get(SaveData::changedHit).is_null()) {
    FlxG::save.set(SaveData::changedHitX, -1);
    FlxG::save.set(SaveData::changedHitY, -1);
    FlxG::save.set(SaveData::changedHit, false);
  }
  setIfMissing(SaveData::fpsRain, false);
  clampFpsCap();
  setIfMissing(SaveData::scrollSpeed, 1);
  setIfMissing(SaveData::npsDisplay, false);
  setIfMissing(SaveData::frames, 10);
  setIfMissing(SaveData::accuracyMod, 1);
  setIfMissing(SaveData::watermark, true);

  // Settings are applied only once the defaults are in; a missing watermark would read as false
  // here.
  Conductor::recalculateTimings();
  Main::watermarks = dyn::toBool(FlxG::save.get(SaveData::watermark));
  Main::setFPSCap(dyn::toFloat(FlxG::save.get(SaveData::fpsCap)));
}
