// Replay playback: each recorded frame is judged at the song time it was recorded at,
// by the rule a live frame is judged by, so the result does not depend on where the
// playback frames fall.
#include "core/Conductor.h"
#include "core/Replay.h"
#include "play/PlayState.h"
#include "play/ReplayInput.h"

PlayState::LaneInput PlayState::playBackFrame() {
  LaneInput input;  // recorded holds drive the sustains only; live held keys stay off
  for (const ReplayMoment& moment :
       ReplayInput::dueMoments(rep->replay, repPresses, repReleases, Conductor::songPosition)) {
    judgeMoment(moment);
    for (int lane = 0; lane < 4; ++lane) {
      input.pressed[lane] = input.pressed[lane] || moment.pressed[lane];
      input.released[lane] = input.released[lane] || moment.released[lane];
    }
  }
  leftHold = holds_.held(0);
  downHold = holds_.held(1);
  upHold = holds_.held(2);
  rightHold = holds_.held(3);
  settleNotesUntil(Conductor::songPosition);
  return input;
}

void PlayState::useRecordedJudging() {
  if (!loadRep) {
    // The session's own settings go into its record.
    if (rep) {
      rep->replay.safeFrames = Conductor::safeFrames;
      rep->replay.accuracyMod = accuracyMode();
      judging().writeTo(rep->replay);
    }
    return;
  }
  if (!rep) return;
  if (rep->replay.safeFrames) {
    Conductor::useSafeFrames(*rep->replay.safeFrames);
    recordedSafeFrames_ = true;
  }
  recordedAccuracyMod_ = rep->replay.accuracyMod;
}

JudgingInputs PlayState::judging() { return JudgingInputs(rep ? &rep->replay : nullptr); }

void PlayState::restorePlayerJudging() {
  if (recordedSafeFrames_) Conductor::recalculateTimings();
  recordedSafeFrames_ = false;
  recordedAccuracyMod_.reset();
}
