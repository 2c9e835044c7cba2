/*
 * Drives a screen from the song position: each update derives step and beat, fires the hooks, then
 * handles the counter colour and the frame cap before the engine's own update. Beat is computed
 * from step, so updateCurStep() must run before updateBeat(), and both before stepHit() so that
 * overrides see current values.
 */
#include "core/MusicBeatState.h"

#include "core/Conductor.h"
#include "core/Main.h"
#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "core/SongClock.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"

int MusicBeatState::currentColor = 0;

void MusicBeatState::create() {
  Main::setFPSCap(dyn::toFloat(FlxG::save.get(SaveData::fpsCap)));
  if (transIn) {
    const FlxRect& r = transIn->region;
    ZV_TRACE("reg (x: " + fmt::number(r.x) + " | y: " + fmt::number(r.y) + " | w: " + fmt::number(r.width) +
             " | h: " + fmt::number(r.height) + ")");
  }
  MusicBeatStateBase::create();
}

void MusicBeatState::update(double elapsed) {
  const int oldStep = curStep;
  updateCurStep();
  updateBeat();
  // Fires once per change, however many steps were passed and also on a move backwards, but not at
  // step 0 or below.
  if (curStep != oldStep && curStep > 0) stepHit();
  updateRainbow();
  applySavedFpsCap();
  MusicBeatStateBase::update(elapsed);
}

void MusicBeatState::updateCurStep() {
  curStep = SongClock::stepAt(Conductor::songPosition, SongClock::Reach::AtOrAfter);
}

void MusicBeatState::updateBeat() {
  lastBeat = curStep;
  curBeat = SongClock::beatOf(curStep);
}

void MusicBeatState::stepHit() {
  if (curStep % 4 == 0) beatHit();
}

Controls& MusicBeatState::controls() const {
  if (!PlayerSettings::player1) throw EngineError("Player one's controls are read before PlayerSettings::init");
  return *PlayerSettings::player1->controls;
}

void MusicBeatState::updateRainbow() {
  // Six updates are counted and the seventh changes the colour, so the seven colours take 49
  // updates.
  if (dyn::toBool(FlxG::save.get(SaveData::fpsRain)) && skippedFrames >= 6) {
    if (currentColor >= static_cast<int>(rainbowColors.size())) currentColor = 0;
    Main::changeFPSColor(rainbowColors[currentColor]);
    ++currentColor;
    skippedFrames = 0;
  } else {
    ++skippedFrames;
  }
}

void MusicBeatState::applySavedFpsCap() {
  const double saved = dyn::toFloat(FlxG::save.get(SaveData::fpsCap));
  // Compares with the stage's live rate, so a rate the engine changed is put back on this screen's
  // next update.
  if (Main::getFPSCap() != saved) Main::setFPSCap(saved);
}
