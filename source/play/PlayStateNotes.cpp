// The play screen's notes and input: the per-frame note pass, the key handler with its
// replay recording, hit judgement, misses and the music resync. A live frame and a
// replayed one go through judgeMoment and settleNotesUntil alike.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/Paths.h"
#include "core/ReplayData.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "play/AccuracyCurve.h"
#include "play/DueNotes.h"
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

// Hold spans live on this long after they end: sustain pieces are spawned 1.5 s ahead,
// and every piece a span reached was settled as it ended.
constexpr double holdMemoryMs = 3000;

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
  // A playback settles its notes among the recorded frames it replays; a live frame up to
  // the time its presses are recorded at.
  if (!playingBack()) settleNotesUntil(ReplayData::asStored(Conductor::songPosition));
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
  const bool downscroll = judging().downscroll();
  const double travel = (Conductor::songPosition - daNote->strumTime) * 0.45 * Note::scrollSpeedInUse();
  const double lineY = strumLine ? strumLine->y : 0;
  daNote->y = downscroll ? lineY + travel : lineY - travel;
  alignToReceptor(*daNote);
  // A player's note leaves play at the moment its scroll takes it out of view, settled in
  // time order with the hits (settleNotesUntil), the same on any frame grid.
  if (daNote->isSustainNote) daNote->x += daNote->width * 0.5 + 17;
}

// The pass sets y from the song clock alone, over whatever a script placed, and a script's
// rescale leaves the hit box alone: a note a script moved leaves when any other would.
double PlayState::leavesScreenAt(const Note& note) const {
  const double rate = 0.45 * Note::scrollSpeedInUse();
  // A scroll that never carries a note past the line: it goes when its hit window closes.
  if (!(rate > 0)) return note.strumTime + Conductor::safeZoneOffset;
  const double lineY = strumLine ? strumLine->y : 0;
  return note.strumTime + (judging().downscroll() ? 106 : lineY + note.height) / rate;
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
    noteDeath();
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

bool PlayState::playingBack() const {
  return loadRep && rep && !ReplayInput::exhausted(rep->replay, repPresses, repReleases);
}

void PlayState::keyShit() {
  if (playingBack()) {
    const LaneInput input = playBackFrame();
    returnToIdle(input);
    receptorPass(input);
    return;
  }
  const LaneInput input = readLaneInput();
  ReplayMoment moment;
  moment.time = ReplayData::asStored(Conductor::songPosition);
  moment.pressed = input.pressed;
  moment.released = input.released;
  if (!loadRep) recordMoment(moment);
  judgeMoment(moment);
  // Holds that began now reach their pieces now.
  settleNotesUntil(moment.time);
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

void PlayState::recordMoment(const ReplayMoment& moment) {
  if (!rep) return;
  static constexpr int recordOrder[] = {2, 3, 1, 0};  // up, right, down, left
  for (int lane : recordOrder)
    if (moment.pressed[lane]) rep->replay.keyPresses.push_back({ReplayInput::laneName(lane), moment.time});
  for (int lane : recordOrder)
    if (moment.released[lane]) rep->replay.keyReleases.push_back({ReplayInput::laneName(lane), moment.time});
}

void PlayState::judgeMoment(const ReplayMoment& moment) {
  settleNotesUntil(moment.time);
  if (diedAt_) return;
  if (ReplayInput::anyLane(moment.pressed) && boyfriend && !boyfriend->stunned && generatedMusic) {
    capHealth();
    SongClockAt clock(moment.time);
    judgeTime_ = moment.time;
    judgePresses(moment.pressed);
    judgeTime_.reset();
  }
  for (int lane = 0; lane < 4; ++lane) {
    if (moment.pressed[lane]) holds_.press(lane, moment.time);
    if (moment.released[lane]) holds_.release(lane, moment.time);
  }
}

void PlayState::settleNotesUntil(double time) {
  if (!generatedMusic || !notes) return;
  const auto crossing = [this](const Note& note) { return leavesScreenAt(note); };
  for (const DueNote& due : DueNotes::until(*notes, holds_, Conductor::safeZoneOffset, time, crossing)) {
    if (diedAt_) return;
    if (!due.note->alive || (due.held && due.note->wasGoodHit)) continue;  // settled by an earlier entry
    if (!due.held) capHealth();
    SongClockAt clock(due.time);
    if (due.held) goodNoteHit(due.note);
    else noteLeftScreen(due.note);
  }
  // Spans that ended before now can reach no piece still waiting.
  holds_.forgetBefore(time - holdMemoryMs);
}

void PlayState::capHealth() {
  // Each frame of a session begins with the frame update's cap; a miss or a press in a
  // frame of its own meets it.
  if (health > 2) health = 2;
}

void PlayState::noteDeath() {
  if (!diedAt_ && health <= 0) diedAt_ = Conductor::songPosition;
}

void PlayState::judgePresses(const std::array<bool, 4>& pressed) {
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
      if (lane >= 0 && pressed[lane] && !diedAt_) goodNoteHit(note);
    }
  } else if (list.size() == 1 || list[0]->noteData == list[1]->noteData) {
    noteCheck(pressed, list[0]);
  } else {
    for (const auto& note : list)
      if (!diedAt_) noteCheck(pressed, note);
  }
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
  const double time = judgeTime_.value_or(Conductor::songPosition);
  notes->forEachAlive(
      [&](const std::shared_ptr<Note>& note) { candidates.considerAt(note, time, Conductor::safeZoneOffset); });
  return candidates;
}

void PlayState::noteCheck(const std::array<bool, 4>& controlArray, const std::shared_ptr<Note>& note) {
  const int lane = laneOf(*note);
  if (lane < 0 || !controlArray[lane]) return;
  // Live and replayed presses meet the same rule, mash included.
  mashing += countTrue(controlArray);
  const int hittable = getKeyPresses(note);
  if (mashing > hittable || mashViolations > 1) {
    if (playerStrums)
      playerStrums->forEach([](const std::shared_ptr<FlxSprite>& r) { r->animation.play("static"); });
    health -= 0.2;
    noteDeath();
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
  if (accuracyMode() == 1) totalNotesHit += curveValue;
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
