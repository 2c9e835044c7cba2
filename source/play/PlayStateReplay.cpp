// Replay playback: each recorded frame is judged at the song time it was recorded at,
// so the result does not depend on where the playback frames fall.
#include <algorithm>

#include "core/Conductor.h"
#include "play/HitCandidates.h"
#include "play/PlayState.h"
#include "play/ReplayInput.h"
#include "play/SongClockAt.h"
#include "stage/Boyfriend.h"
#include "stage/Note.h"

namespace {

// Sustain pieces live from 1.5 s before their time until they scroll out; older spans
// can reach none of them.
constexpr double holdMemoryMs = 3000;

}  // namespace

PlayState::LaneInput PlayState::playBackFrame() {
  LaneInput input;  // recorded holds drive the sustains only; live held keys stay off
  for (const ReplayMoment& moment :
       ReplayInput::dueMoments(rep->replay, repPresses, repReleases, Conductor::songPosition)) {
    judgeReplayedMoment(moment);
    for (int lane = 0; lane < 4; ++lane) {
      if (moment.pressed[lane]) replayHolds_.press(lane, moment.time);
      if (moment.released[lane]) replayHolds_.release(lane, moment.time);
      input.pressed[lane] = input.pressed[lane] || moment.pressed[lane];
      input.released[lane] = input.released[lane] || moment.released[lane];
    }
  }
  leftHold = replayHolds_.held(0);
  downHold = replayHolds_.held(1);
  upHold = replayHolds_.held(2);
  rightHold = replayHolds_.held(3);
  holdReplayedSustains();
  replayHolds_.forgetBefore(Conductor::songPosition - holdMemoryMs);
  return input;
}

void PlayState::judgeReplayedMoment(const ReplayMoment& moment) {
  if (!ReplayInput::anyLane(moment.pressed) || !boyfriend || boyfriend->stunned || !generatedMusic) return;
  // Every recorded frame began with the frame update's health cap.
  if (health > 2) health = 2;
  SongClockAt clock(moment.time);
  judgeTime_ = moment.time;
  LaneInput input;
  input.pressed = moment.pressed;
  judgePresses(input);
  judgeTime_.reset();
}

void PlayState::holdReplayedSustains() {
  if (!generatedMusic || !notes) return;
  const double zone = Conductor::safeZoneOffset, now = Conductor::songPosition;
  std::vector<std::shared_ptr<Note>> held;
  notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
    if (!note->mustPress || !note->isSustainNote || note->wasGoodHit) return;
    // The window a live frame would see the piece in: from half a zone early to a zone late.
    if (replayHolds_.heldWithin(note->noteData, note->strumTime - 0.5 * zone, note->strumTime + zone, now))
      held.push_back(note);
  });
  for (const auto& note : held) goodNoteHit(note);
}
