// The play screen's notes and input: the per-frame note pass, the key handler with its
// replay recording and playback, hit judgement, misses and the music resync.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "play/AccuracyCurve.h"
#include "play/HitCandidates.h"
#include "play/ModchartBridge.h"
#include "play/PlayState.h"
#include "play/Ratings.h"
#include "play/ReplayInput.h"
#include "play/SongClockAt.h"
#include "services/PresenceClient.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/Note.h"

namespace {

constexpr const char* singAnims[] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

// The note's lane 0-3, or -1 for any other value.
int laneOf(const Note& note) {
  const int lane = std::abs(note.noteData);
  return lane < 4 ? lane : -1;
}

int countTrue(const std::array<bool, 4>& flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

bool saveFlag(const char* field) { return dyn::toBool(FlxG::save.get(field)); }

double wallClockMilliseconds() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

// ---- note pass ----

void PlayState::updateNotes() {
  if (!generatedMusic || !notes) return;
  notes->forEachAlive([this](const std::shared_ptr<Note>& daNote) { notePass(daNote); });
}

void PlayState::notePass(const std::shared_ptr<Note>& daNote) {
  if (daNote->y > FlxG::height) {
    daNote->active = false;
    daNote->visible = false;
  } else {
    daNote->visible = true;
    daNote->active = true;
  }
  if (!daNote->mustPress && daNote->wasGoodHit) {
    opponentSings(daNote);
    return;
  }
  const bool downscroll = saveFlag(SaveData::downscroll);
  const double travel = (Conductor::songPosition - daNote->strumTime) * 0.45 * Note::scrollSpeedInUse();
  const double lineY = strumLine ? strumLine->y : 0;
  daNote->y = downscroll ? lineY + travel : lineY - travel;
  alignToReceptor(*daNote);
  if (daNote->isSustainNote) daNote->x += daNote->width * 0.5 + 17;
  if (!daNote->mustPress) return;
  const bool gone = downscroll ? daNote->y >= lineY + 106 : daNote->y < -daNote->height;
  if (!gone) return;
  // Charged at the moment it crossed out of view, not at whichever frame saw it gone,
  // so the miss weighs the same on any frame grid (and in replays).
  const double rate = 0.45 * Note::scrollSpeedInUse();
  const double crossed = daNote->strumTime + (downscroll ? 106 : lineY + daNote->height) / rate;
  SongClockAt clock(!daNote->modifiedByLua && rate > 0 && crossed < Conductor::songPosition ? crossed
                                                                                             : Conductor::songPosition);
  noteLeftScreen(daNote);
}

void PlayState::opponentSings(const std::shared_ptr<Note>& daNote) {
  if (!SONG || SONG->song != "Tutorial") camZooming = true;
  // curStep is negative during the countdown: there is no section then.
  const int section = curStep >= 0 ? curStep / 16 : -1;
  const bool alt = SONG && section >= 0 && static_cast<size_t>(section) < SONG->notes.size() &&
                   SONG->notes[static_cast<size_t>(section)].altAnim;
  const int lane = laneOf(*daNote);
  if (dad && lane >= 0) dad->playAnim(std::string(singAnims[lane]) + (alt ? "-alt" : ""), true);
  if (lua) ModchartBridge::callLua("playerTwoSing", {std::abs(daNote->noteData), Conductor::songPosition});
  if (dad) dad->holdTimer = 0;
  if (SONG && SONG->needsVoices && vocals) vocals->setVolume(1);
  daNote->active = false;
  removeNote(daNote);
}

void PlayState::alignToReceptor(Note& daNote) {
  if (daNote.modifiedByLua) return;
  if (!daNote.mustPress && daNote.wasGoodHit) return;
  auto& receptors = daNote.mustPress ? playerStrums : strumLineNotes;
  const int lane = laneOf(daNote);
  if (!receptors || lane < 0 || static_cast<size_t>(lane) >= receptors->members.size()) return;
  const auto& r = receptors->members[static_cast<size_t>(lane)];
  if (!r) return;
  daNote.visible = r->visible;
  daNote.x = r->x;
  if (!daNote.isSustainNote) daNote.angle = r->angle;
  daNote.setAlpha(r->alpha());
}

void PlayState::noteLeftScreen(const std::shared_ptr<Note>& daNote) {
  if (!(daNote->isSustainNote && daNote->wasGoodHit)) {
    health -= 0.075;
    if (vocals) vocals->setVolume(0);
    if (theFunne) noteMiss(daNote->noteData, daNote);
  }
  daNote->active = false;
  daNote->visible = false;
  removeNote(daNote);
}

void PlayState::removeNote(const std::shared_ptr<Note>& note) {
  note->kill();
  if (notes) notes->remove(note, true);
  note->destroy();
}

// ---- key handler ----

void PlayState::keyShit() {
  if (loadRep && rep && !ReplayInput::exhausted(rep->replay, repPresses, repReleases)) {
    const LaneInput input = playBackFrame();
    returnToIdle(input);
    receptorPass(input);
    return;
  }
  const LaneInput input = readLaneInput();
  if (!loadRep) recordLaneInput(input);
  if (ReplayInput::anyLane(input.pressed) && boyfriend && !boyfriend->stunned && generatedMusic) judgePresses(input);
  holdSustains(input);
  returnToIdle(input);
  receptorPass(input);
}

PlayState::LaneInput PlayState::readLaneInput() {
  LaneInput input;
  Controls& c = controls();
  input.held = {c.LEFT(), c.DOWN(), c.UP(), c.RIGHT()};
  input.pressed = {c.LEFT_P(), c.DOWN_P(), c.UP_P(), c.RIGHT_P()};
  input.released = {c.LEFT_R(), c.DOWN_R(), c.UP_R(), c.RIGHT_R()};
  // A used-up record leaves the live presses and releases; held keys stay off.
  if (loadRep) input.held = {};
  return input;
}

void PlayState::recordLaneInput(const LaneInput& input) {
  if (!rep) return;
  static constexpr int recordOrder[] = {2, 3, 1, 0};  // up, right, down, left
  for (int lane : recordOrder)
    if (input.pressed[lane]) rep->replay.keyPresses.push_back({ReplayInput::laneName(lane), Conductor::songPosition});
  for (int lane : recordOrder)
    if (input.released[lane])
      rep->replay.keyReleases.push_back({ReplayInput::laneName(lane), Conductor::songPosition});
}

void PlayState::judgePresses(const LaneInput& input) {
  // During playback the cursor moves as the recorded presses are replayed.
  if (!loadRep) ++repPresses;
  boyfriend->holdTimer = 0;
  const HitCandidates candidates = hittableNotes();
  if (candidates.empty()) return;

  // Copies: each hit closes up `notes`, and the list must outlive the hits.
  const auto list = candidates.list();
  if (list.size() >= 2 && list[0]->strumTime == list[1]->strumTime) {
    for (const auto& note : list) {
      const int lane = laneOf(*note);
      if (lane >= 0 && input.pressed[lane]) goodNoteHit(note);
    }
  } else if (list.size() == 1 || list[0]->noteData == list[1]->noteData) {
    noteCheck(input.pressed, list[0]);
  } else {
    for (const auto& note : list) noteCheck(input.pressed, note);
  }
}

void PlayState::holdSustains(const LaneInput& input) {
  const std::array<bool, 4> holdFields = {leftHold, downHold, upHold, rightHold};
  const bool anyHeld = ReplayInput::anyLane(input.held) || (loadRep && ReplayInput::anyLane(holdFields));
  if (!anyHeld || !generatedMusic || !notes) return;
  notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
    if (!note->canBeHit || !note->mustPress || !note->isSustainNote) return;
    const int lane = note->noteData;
    if (lane < 0 || lane > 3) return;
    if (input.held[lane] || holdFields[lane]) goodNoteHit(note);
  });
}

void PlayState::returnToIdle(const LaneInput& input) {
  if (!boyfriend || boyfriend->holdTimer <= Conductor::stepCrochet * 4 / 1000 || ReplayInput::anyLane(input.held))
    return;
  const std::string name = boyfriend->animation.name();
  if (fmt::startsWith(name, "sing") && !fmt::endsWith(name, "miss")) boyfriend->playAnim("idle");
}

void PlayState::receptorPass(const LaneInput& input) {
  if (!playerStrums) return;
  const bool school = fmt::startsWith(curStage, "school");
  playerStrums->forEach([&](const std::shared_ptr<FlxSprite>& r) {
    const int lane = r->ID;
    if (!loadRep && lane >= 0 && lane < 4) {
      if (input.pressed[lane] && r->animation.name() != "confirm") {
        r->animation.play("pressed");
        if (lane == 2) ZV_TRACE("play");
      }
      if (input.released[lane]) {
        r->animation.play("static");
        ++repReleases;
      }
    }
    r->centerOffsets();
    if (r->animation.name() == "confirm" && !school) {
      r->offset.x -= 13;
      r->offset.y -= 13;
    }
  });
}

void PlayState::confirmFlash(const Note& note) {
  if (!playerStrums) return;
  const int lane = std::abs(note.noteData);
  playerStrums->forEach([&](const std::shared_ptr<FlxSprite>& r) {
    if (r->ID == lane) r->animation.play("confirm", true);
  });
}

// ---- hits and misses ----

void PlayState::goodNoteHit(const std::shared_ptr<Note>& note, bool lowerMashCount) {
  note->rating = Ratings::CalculateRating(std::abs(note->strumTime - Conductor::songPosition));
  if (!note->isSustainNote) notesHitArray.push_back(wallClockMilliseconds());
  if (lowerMashCount) --mashViolations;
  if (note->wasGoodHit) return;
  if (!note->isSustainNote) {
    popUpScore(note);
    ++combo;
  } else {
    totalNotesHit += 1;
  }
  const int lane = laneOf(*note);
  if (boyfriend && lane >= 0) boyfriend->playAnim(singAnims[lane], true);
  if (lua) ModchartBridge::callLua("playerOneSing", {note->noteData, Conductor::songPosition});
  if (!loadRep) confirmFlash(*note);
  note->wasGoodHit = true;
  if (vocals) vocals->setVolume(1);
  // Destroyed here only; the key handler does not destroy it again.
  removeNote(note);
  updateAccuracy();
}

int PlayState::getKeyPresses(const std::shared_ptr<Note>&) {
  return HitCandidates::keyPressCount(static_cast<int>(hittableNotes().size()));
}

HitCandidates PlayState::hittableNotes() {
  HitCandidates candidates;
  if (!notes) return candidates;
  notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
    if (judgeTime_) candidates.considerAt(note, *judgeTime_, Conductor::safeZoneOffset);
    else candidates.consider(note);
  });
  return candidates;
}

void PlayState::noteCheck(const std::array<bool, 4>& controlArray, const std::shared_ptr<Note>& note) {
  const int lane = laneOf(*note);
  if (lane < 0 || !controlArray[lane]) return;
  // Playback judges the replayed presses like live ones, mash rule included, so a
  // replay reproduces the session it recorded.
  mashing += countTrue(controlArray);
  const int hittable = getKeyPresses(note);
  if (mashing > hittable || mashViolations > 1) {
    if (playerStrums)
      playerStrums->forEach([](const std::shared_ptr<FlxSprite>& r) { r->animation.play("static"); });
    health -= 0.2;
    ZV_TRACE("mash " + fmt::number(mashing));
  } else {
    ++mashViolations;
    goodNoteHit(note, mashing <= hittable);
  }
  mashing = 0;
}

void PlayState::noteMiss(int direction, const std::shared_ptr<Note>& daNote) {
  if (boyfriend && boyfriend->stunned) return;
  health -= 0.04;
  if (combo > 5 && gf && gf->animOffsets.count("sad")) gf->playAnim("sad");
  combo = 0;
  ++misses;
  const double timeScale = saveFlag(SaveData::curveMisses) ? 1 : 1.7;
  const double curveValue = AccuracyCurve::hitValue(std::abs(daNote->strumTime - Conductor::songPosition), timeScale);
  if (dyn::toInt(FlxG::save.get(SaveData::accuracyMod)) == 1) totalNotesHit += curveValue;
  songScore -= 10;
  const std::string sound = Paths::soundRandom("missnote", 1, 3);
  FlxG::sound.play(sound, FlxG::random.floatRange(0.1, 0.2));
  if (boyfriend && direction >= 0 && direction < 4) boyfriend->playAnim(std::string(singAnims[direction]) + "miss", true);
  if (lua) ModchartBridge::callLua("playerOneMiss", {direction, Conductor::songPosition});
  updateAccuracy();
}

// ---- music resync ----

void PlayState::resyncIfDrifted() {
  const auto& music = FlxG::sound.music;
  if (!music || !music->loaded()) return;
  const double t = music->time();
  const double p = Conductor::songPosition;
  if (t > p + 20 || t < p - 20) {
    ++driftResyncs;
    resyncVocals();
  }
}

void PlayState::resyncVocals() {
  if (vocals) vocals->pause();
  if (const auto& music = FlxG::sound.music) {
    music->play();
    Conductor::songPosition = music->time();
  }
  if (vocals) {
    vocals->setTime(Conductor::songPosition);
    vocals->play();
  }
  PresenceClient::changePresence(songDetails(), scoreState(true), iconRPC);
}
