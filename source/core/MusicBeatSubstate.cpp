/*
 * Gives an overlay its own step and beat, both refreshed from the song position before stepHit()
 * and the engine's update run.
 */
#include "core/MusicBeatSubstate.h"

#include "core/Conductor.h"
#include "core/PlayerSettings.h"
#include "core/SongClock.h"
#include "engine/core/Error.h"

void MusicBeatSubstate::update(double elapsed) {
  const int oldStep = curStep;
  updateCurStep();
  curBeat = SongClock::beatOf(curStep);
  if (curStep != oldStep && curStep > 0) stepHit();
  FlxSubState::update(elapsed);
}

void MusicBeatSubstate::updateCurStep() {
  curStep = SongClock::stepAt(Conductor::songPosition, SongClock::Reach::After);
}

void MusicBeatSubstate::stepHit() {
  // Looks at the step reached, not those passed: an update going from 3 to 5 calls no beatHit()
  // for 4.
  if (curStep % 4 == 0) beatHit();
}

Controls& MusicBeatSubstate::controls() const {
  if (!PlayerSettings::player1) throw EngineError("Player one's controls are read before PlayerSettings::init");
  return *PlayerSettings::player1->controls;
}
