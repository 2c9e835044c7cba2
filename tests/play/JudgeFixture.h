#pragma once
// A play screen without its set-up: an in-memory chart, the note and receptor groups,
// the three characters and a private save slot, driven one frame at a time by key
// events (live) or by a replay record (playback).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/Conductor.h"
#include "core/PlayerSettings.h"
#include "core/Replay.h"
#include "core/SaveData.h"
#include "engine/game/FlxG.h"
#include "engine/input/FlxAction.h"
#include "engine/input/FlxKey.h"
#include "engine/tween/FlxTween.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/Note.h"
#include "play/PlaySupport.h"

namespace playtest {

// The Solo scheme's arrow keys by lane.
inline const FlxKey laneKeys[4] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};

class JudgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunTreeSession::available()) GTEST_SKIP() << "the run tree was not generated";
    session_ = std::make_unique<RunTreeSession>();
    saved_ = {Conductor::songPosition, Conductor::safeZoneOffset, Conductor::timeScale, Conductor::stepCrochet,
              Conductor::crochet};
    Conductor::safeZoneOffset = 166;
    Conductor::timeScale = 1;
    Conductor::crochet = 500;
    Conductor::stepCrochet = 125;
    Conductor::songPosition = 1000;
    FlxG::save.set(SaveData::accuracyMod, 0);
    PlayerSettings::init();
    FlxG::keys.reset();
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = "Judged";
    PlayState::SONG->speed = 1;
    PlayState::SONG->notes.resize(1);
    PlayState::curStage = "stage";
    PlayState::loadRep = false;
    PlayState::rep = std::make_shared<Replay>("na");
    PlayState::misses = PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    PlayState::repPresses = PlayState::repReleases = 0;
    play = makeScreen();
  }
  void TearDown() override {
    if (!session_) return;
    TweenManager::global().clear();
    play.reset();
    FlxG::keys.reset();
    PlayState::SONG.reset();
    PlayState::rep.reset();
    PlayState::loadRep = false;
    PlayState::curStage.clear();
    Conductor::songPosition = saved_[0];
    Conductor::safeZoneOffset = saved_[1];
    Conductor::timeScale = saved_[2];
    Conductor::stepCrochet = saved_[3];
    Conductor::crochet = saved_[4];
    session_.reset();
  }

  // Like a screen switch, drops the tweens of the screen before.
  static std::shared_ptr<PlayState> makeScreen() {
    TweenManager::global().clear();
    auto screen = std::make_shared<PlayState>();
    screen->notes = std::make_shared<FlxTypedGroup<Note>>();
    screen->playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
    screen->strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
    for (int i = 0; i < 8; ++i) {
      auto r = std::make_shared<FlxSprite>(50 + 112.0 * i, 50);
      r->makeGraphic(10, 10);
      for (const char* anim : {"static", "pressed", "confirm"}) r->animation.add(anim, {0}, 24, false);
      r->animation.play("static");
      r->ID = i % 4;
      screen->strumLineNotes->add(r);
      if (i >= 4) screen->playerStrums->add(r);
    }
    screen->strumLine = std::make_shared<FlxSprite>(0, 50);
    screen->boyfriend = std::make_shared<Boyfriend>(770, 450, "bf");
    screen->gf = std::make_shared<Character>(400, 130, "gf");
    screen->dad = std::make_shared<Character>(100, 100, "dad");
    screen->vocals = std::make_shared<FlxSound>();
    screen->generatedMusic = true;
    return screen;
  }

  // A player note (or sustain piece) at `time`, its window flags computed now.
  std::shared_ptr<Note> addNote(double time, int lane, bool sustain = false) {
    auto note = std::make_shared<Note>(time, lane, last_.get(), sustain);
    note->mustPress = true;
    note->update(0);
    play->notes->add(note);
    last_ = note;
    return note;
  }

  // One frame of input: `down` lanes go down this frame, `up` lanes come up; then the
  // note flags are refreshed and the key handler runs.
  void frame(const std::set<int>& down = {}, const std::set<int>& up = {}) {
    for (int lane : down) FlxG::keys.onKeyDown(laneKeys[lane]);
    for (int lane : up) FlxG::keys.onKeyUp(laneKeys[lane]);
    FlxG::keys.update();
    FlxInputFrame::advance();
    play->notes->forEachAlive([](const std::shared_ptr<Note>& n) { n->update(0); });
    play->keyShit();
  }

  std::vector<double> remainingTimes() const {
    std::vector<double> times;
    for (const auto& n : play->notes->members)
      if (n) times.push_back(n->strumTime);
    return times;
  }

  std::shared_ptr<PlayState> play;
 private:
  std::unique_ptr<RunTreeSession> session_;
  std::shared_ptr<Note> last_;
  std::vector<double> saved_;
};

}  // namespace playtest
