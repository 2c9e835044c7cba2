#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Replay.h"
#include "core/SaveData.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "play/ReplayInput.h"
#include "stage/Note.h"
#include "play/ClockedPlayFixture.h"
#include "play/JudgeFixture.h"
#include "support/PerfectReplay.h"
#include "support/TestOutput.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;


class WholeSongTest : public ClockedPlayFixture {
 protected:
  void SetUp() override {
    ClockedPlayFixture::SetUp();
    Highscore::songScores.clear();
  }
};

TEST_F(WholeSongTest, APerfectReplayPlaysTheSongToAnMfcAndLeavesTheHighScoresAlone) {
  startClocked("tutorial", 2);
  harness_->app().setRendering(false);  // logic only: the draw is the benchmark's business
  PlayState* play = currentPlay();
  ASSERT_NE(play, nullptr);
  const auto heads = std::count_if(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                                   [](const auto& n) { return n->mustPress && !n->isSustainNote; });
  ASSERT_GT(heads, 0);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);

  struct Seen {
    double accuracy = 0;
    std::string ranking;
    int score = 0, misses = -1;
  } seen;
  const double elapsed = 1.0 / 120;
  bool shot = false;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    seen = {currentPlay()->accuracy, currentPlay()->generateRanking(), currentPlay()->songScore, PlayState::misses};
    // One drawn frame mid-song, with the rating display up, to look at.
    const bool shoot = !shot && currentPlay()->combo >= 12 && currentPlay()->currentTimingShown;
    harness_->app().setRendering(shoot);
    frame(elapsed);
    if (shoot) {
      const fs::path dir = testOutputDir("play-shots");
      harness_->screenshot((dir / "perfect-replay.png").string());
      harness_->app().setRendering(false);
      shot = true;
    }
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_NE(dynamic_cast<FreeplayState*>(FlxG::state().get()), nullptr) << "back to free play";
  EXPECT_EQ(seen.misses, 0);
  EXPECT_EQ(seen.accuracy, 100);
  EXPECT_EQ(seen.ranking, "(MFC) AAAAA");
  EXPECT_EQ(seen.score, 350 * heads);
  EXPECT_EQ(Highscore::getScore("Tutorial", 2), 0) << "a score never played";
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";
}

// Bot sessions on the tutorial's hard chart: a plan of key presses and releases by song
// time, played live on one frame grid, its replay file read back and played on others.
class BotSessionTest : public WholeSongTest {
 protected:
  struct Result {
    int score = 0, misses = 0, sicks = 0, goods = 0, bads = 0, shits = 0, played = 0;
    double accuracy = 0, health = 0, notesHit = 0;
    std::string ranking;
    bool died = false;
    bool operator==(const Result&) const = default;
  };
  struct Key {
    double down, up;
    int lane;
  };

  static Result resultNow() {
    const PlayState* p = currentPlay();
    return Result{p->songScore,   PlayState::misses, PlayState::sicks,        PlayState::goods,
                  PlayState::bads,  PlayState::shits,  p->totalPlayed,          p->accuracy,
                  p->health,        p->totalNotesHit,  p->generateRanking(),    dying()};
  }
  // The game over has begun: the play screen stays under it, and nothing more is judged.
  static bool dying() { return currentPlay() && currentPlay()->boyfriend->stunned; }
  friend void PrintTo(const Result& r, std::ostream* os) { *os << text(r); }
  static std::string text(const Result& r) {
    return std::to_string(r.score) + " " + r.ranking + " played " + std::to_string(r.played) + " sick/good/bad/shit " +
           std::to_string(r.sicks) + "/" + std::to_string(r.goods) + "/" + std::to_string(r.bads) + "/" +
           std::to_string(r.shits) + " hit " + fmt::number(r.notesHit) + " accuracy " + fmt::number(r.accuracy) +
           " health " + fmt::number(r.health) + " misses " + std::to_string(r.misses) + (r.died ? " died" : "");
  }

  PlayState* start(std::shared_ptr<Replay> playback = nullptr) {
    PlayState* play = startClocked(song_, difficulty_, std::move(playback));
    harness_->app().setRendering(false);
    return play;
  }
  std::string song_ = "tutorial";
  int difficulty_ = 2;

  // Each head pressed at its time plus the next of `offsets` and held through its tail
  // (let go before the lane's next head), one head in `skipEvery` left to scroll past.
  static std::vector<Key> skippingPlan(const PlayState& play, int skipEvery, const std::vector<double>& offsets) {
    std::vector<Key> plan;
    int head = 0;
    for (auto& [lane, list] : lanesOf(play)) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->isSustainNote || ++head % skipEvery == 0) continue;
        double end = list[i]->strumTime;
        size_t next = i + 1;
        for (; next < list.size() && list[next]->isSustainNote; ++next) end = list[next]->strumTime;
        const double down = list[i]->strumTime + offsets[static_cast<size_t>(head) % offsets.size()];
        double up = std::max(end + 30, down + 40);
        if (next < list.size()) up = std::min(up, list[next]->strumTime - 70);
        plan.push_back({down, std::max(up, down + 20), lane});
      }
    }
    return plan;
  }

  // The player's notes by lane, earliest first.
  static std::map<int, std::vector<const Note*>> lanesOf(const PlayState& play) {
    std::map<int, std::vector<const Note*>> lanes;
    for (const auto& n : play.unspawnNotes)
      if (n->mustPress) lanes[n->noteData].push_back(n.get());
    for (auto& [lane, list] : lanes)
      std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->strumTime < b->strumTime; });
    return lanes;
  }

  // Plays the plan live, each key going down or up on the first frame at or after its
  // time, and returns the result of the song's last frame, or of the frame it died in.
  Result playLive(std::vector<Key> plan, double step) {
    fs::create_directories(Replay::folder);  // the run tree ships it; the scratch folder does not
    Result live;
    for (int i = 0; i < 600 / step && currentPlay() && !live.died; ++i) {
      live = resultNow();
      const double next = Conductor::songPosition + step * 1000;
      for (auto& key : plan) {
        if (key.down <= next && key.down > -1e9) {
          harness_->press(laneKeys[key.lane]);
          key.down = -2e9;  // done
        } else if (key.down < -1e9 && key.up <= next && key.up > -1e9) {
          harness_->release(laneKeys[key.lane]);
          key.up = -2e9;
        }
      }
      frame(step);
    }
    if (currentPlay() && dying()) live = resultNow();
    EXPECT_TRUE(!currentPlay() || live.died) << "the live song never ended";
    return live;
  }

  // The one replay file the live session wrote, read back.
  static std::shared_ptr<Replay> writtenReplay() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Replay::folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u) << "the live session wrote one replay file";
    if (files.empty()) return nullptr;
    auto loaded = Replay::LoadReplay(files[0].filename().string());
    EXPECT_FALSE(loaded->replay.keyPresses.empty());
    return loaded;
  }

  // Plays `replay` back with a first frame of `first` seconds, then every `step`.
  Result playBack(const std::shared_ptr<Replay>& replay, double first, double step) {
    start(replay);
    Result replayed;
    frame(first);
    for (int i = 0; i < 600 / step && currentPlay() && !replayed.died; ++i) {
      replayed = resultNow();
      frame(step);
    }
    if (currentPlay() && dying()) replayed = resultNow();
    EXPECT_TRUE(!currentPlay() || replayed.died) << "the replayed song never ended";
    return replayed;
  }
};

// Pressing early, late and not at all at 120 frames a second; played back at 144 frames
// a second, its first frame cut short.
TEST_F(BotSessionTest, ABotSessionReadBackFromItsFileReplaysTheSameOnAnotherGrid) {
  PlayState* play = start();
  ASSERT_NE(play, nullptr);
  const double offsets[] = {-60, -30, 0, 20, 50, 100, 140, -10, 35};
  std::vector<Key> plan;
  int head = 0;
  for (auto& [lane, list] : lanesOf(*play)) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->isSustainNote) continue;
      if (++head % 11 == 0) continue;  // let it scroll past
      double end = list[i]->strumTime;
      size_t next = i + 1;
      for (; next < list.size() && list[next]->isSustainNote; ++next) end = list[next]->strumTime;
      const double down = list[i]->strumTime + offsets[head % 9];
      double up = std::max(end + 30, down + 40);
      if (next < list.size()) up = std::min(up, list[next]->strumTime - 70);
      plan.push_back({down, std::max(up, down + 20), lane});
    }
  }
  ASSERT_GT(plan.size(), 10u);

  const Result live = playLive(plan, 1.0 / 120);
  EXPECT_GT(live.goods + live.bads + live.shits, 0) << "a session worth replaying: " << live.ranking;
  EXPECT_GT(live.misses, 0);
  const auto loaded = writtenReplay();
  ASSERT_NE(loaded, nullptr);
  const Result replayed = playBack(loaded, 0.003, 1.0 / 144);
  EXPECT_EQ(replayed, live) << "live " << text(live) << "\nreplayed " << text(replayed);
}

// Recorded at 60 frames a second with 9 safe frames, each press and release placed within
// a frame of a window edge (a head's early and late edge, a hold's last piece's early
// edge), so that each lands on one side or the other by where the frames fell. Played
// back at 60 and at 144 frames a second, after the player went back to 10 safe frames
// and the rating weights, the file gives back the session's result to the last bit.
TEST_F(BotSessionTest, PressesAndReleasesAtTheWindowEdgesReplayToTheLiveResult) {
  FlxG::save.set(SaveData::frames, 9);
  FlxG::save.set(SaveData::accuracyMod, 1);
  Conductor::recalculateTimings();
  PlayState* play = start();
  ASSERT_NE(play, nullptr);
  const double zone = Conductor::safeZoneOffset, early = -0.5 * zone;
  const double nearEdge[] = {-14, -9, -5, -2, 1, 4, 8, 13};
  std::vector<Key> plan;
  int head = 0, edges = 0, holds = 0;
  for (auto& [lane, list] : lanesOf(*play)) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->isSustainNote) continue;
      // Every third head at an edge, early and late by turns; the others on time, so the
      // session lives to its end.
      double offset = nearEdge[head % 8] * 2;
      if (head++ % 3 == 0) offset = (edges % 2 ? zone : early) + nearEdge[(edges / 2) % 8], ++edges;
      const double down = list[i]->strumTime + offset;
      size_t next = i + 1;
      double last = list[i]->strumTime;
      for (; next < list.size() && list[next]->isSustainNote; ++next) last = list[next]->strumTime;
      double up = down + 40;
      if (next > i + 1) {
        up = last + early + nearEdge[holds++ % 8];  // the last piece's window opens about now
        up = std::max(up, down + 20);
      }
      if (next < list.size()) up = std::min(up, list[next]->strumTime + early - 20);
      plan.push_back({down, std::max(up, down + 10), lane});
    }
  }
  ASSERT_GT(holds, 3) << "the chart's holds are part of the test";

  const Result live = playLive(plan, 1.0 / 60);
  EXPECT_GT(live.misses, 0);
  EXPECT_GT(live.shits, 0) << "late-edge presses inside the window";
  EXPECT_GT(live.sicks + live.goods + live.bads, 0);
  const auto loaded = writtenReplay();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->replay.safeFrames, 9);
  EXPECT_EQ(loaded->replay.accuracyMod, 1);

  FlxG::save.set(SaveData::frames, 10);
  FlxG::save.set(SaveData::accuracyMod, 0);
  Conductor::recalculateTimings();
  for (double fps : {60.0, 144.0}) {
    SCOPED_TRACE(fps);
    const Result replayed = playBack(loaded, 1.0 / fps, 1.0 / fps);
    EXPECT_EQ(replayed, live) << "live " << text(live) << "\nreplayed " << text(replayed);
    EXPECT_EQ(Conductor::safeFrames, 10) << "the player's own safe frames are back";
  }
}

// Sessions that skip heads, so that health runs down toward zero in zigzags of hits and
// misses, played live at 30 frames a second: a frame often holds a miss that empties the
// health and a hit that would fill it again. Death is the moment health runs out, so each
// playback, at any frame rate, ends where the live session ended, dead or alive. A retry
// from a playback's game over is a live session, not the record once more.
TEST_F(BotSessionTest, NearDeathSessionsEndAtEveryFrameRateAsTheyDidLive) {
  struct Session {
    int skipEvery;
    double startHealth;
  };
  const Session sessions[] = {{2, 1}, {2, 0.8}, {2, 0.5}, {5, 1}};
  int deaths = 0;
  for (const auto& session : sessions) {
    SCOPED_TRACE("one head in " + std::to_string(session.skipEvery) + " skipped, health " +
                 fmt::number(session.startHealth));
    std::error_code ignored;
    fs::remove_all(Replay::folder, ignored);
    PlayState* play = start();
    ASSERT_NE(play, nullptr);
    play->health = session.startHealth;
    const std::vector<Key> plan = skippingPlan(*play, session.skipEvery, {0, 20, -30, 10, -10, 30, 5});
    const Result live = playLive(plan, 1.0 / 30);
    // A death writes no file: the record as the session left it.
    std::shared_ptr<Replay> record = live.died ? std::make_shared<Replay>(*PlayState::rep) : writtenReplay();
    ASSERT_NE(record, nullptr);
    deaths += live.died;
    for (double fps : {30.0, 60.0, 120.0, 144.0, 285.0}) {
      SCOPED_TRACE(fps);
      auto played = std::make_shared<Replay>(*record);
      start(played);
      currentPlay()->health = session.startHealth;
      Result replayed;
      for (int i = 0; i < 600 * fps && currentPlay() && !replayed.died; ++i) {
        replayed = resultNow();
        frame(1 / fps);
      }
      if (currentPlay() && dying()) replayed = resultNow();
      EXPECT_EQ(replayed, live);
    }
    if (!live.died || !dying()) continue;
    harness_->press(FlxKey::ENTER);
    frame();
    harness_->release(FlxKey::ENTER);
    for (int i = 0; i < 120 * 4 && dying(); ++i) frame();
    ASSERT_NE(currentPlay(), nullptr) << "the retry opened a play screen";
    EXPECT_FALSE(dying());
    EXPECT_FALSE(PlayState::loadRep) << "the retry is played live";
    EXPECT_TRUE(PlayState::rep->replay.keyPresses.empty()) << "a fresh record, no key pressed yet";
  }
  EXPECT_GE(deaths, 2) << "sessions that die are part of the test";
  EXPECT_LT(deaths, 4) << "and one that lives";
}

// Duelnight's script marks a note every 64 steps. A session that lets heads go by, played
// back at 60 and 144 frames a second with the accuracy curve, gives the live result: a note
// the script marked is missed at the moment it leaves the screen, as any other is.
TEST_F(BotSessionTest, NotesAScriptMarkedAreMissedAtTheSameMomentOnEveryGrid) {
  FlxG::save.set(SaveData::accuracyMod, 1);
  song_ = "duelnight";
  difficulty_ = 1;
  copySongData(song_, {"modchart.lua", "duelSky.png"}, session_->workDir());
  PlayState* play = start();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->executeModchart);
  const Result live = playLive(skippingPlan(*play, 9, {0, 25, -35, 50, -15}), 1.0 / 120);
  EXPECT_FALSE(live.died);
  EXPECT_GT(live.misses, 10) << text(live);
  const auto loaded = writtenReplay();
  ASSERT_NE(loaded, nullptr);
  for (double fps : {60.0, 144.0}) {
    SCOPED_TRACE(fps);
    EXPECT_EQ(playBack(loaded, 1 / fps, 1 / fps), live);
  }
}

// Recorded with an offset, an offset marker, a scroll speed and downscroll of the player's
// own, played back after the player changed all four: the file brings back what note times
// and the moment a note leaves the screen were made of. The same file without them, as an
// older one is, plays with the player's settings; the next live song is the player's again.
TEST_F(BotSessionTest, AReplayKeepsTheNoteOffsetsAndScrollItWasPlayedWith) {
  struct Settings {
    double offset;
    double marker;
    double scrollSpeed;
    bool downscroll;
  };
  const auto use = [](const Settings& s) {
    double offset = 0;  // reached in steps of 0.1, as the options reach it
    for (long i = 0; i < std::lround(std::abs(s.offset) * 10); ++i) offset += s.offset < 0 ? -0.1 : 0.1;
    FlxG::save.set(SaveData::offset, offset);
    FlxG::save.set(SaveData::scrollSpeed, s.scrollSpeed);
    FlxG::save.set(SaveData::downscroll, s.downscroll);
    const fs::path folder = "assets/data/tutorial";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::ofstream(folder / (fmt::number(s.marker) + ".offset"));
  };
  const Settings session{23.7, -7, 2.3, true}, player{-4.2, 1, 1, false};
  use(session);
  PlayState* play = start();
  ASSERT_NE(play, nullptr);
  ASSERT_EQ(PlayState::songOffset, -7);
  // Presses early and late, some past the moment a fast downscroll takes the note away,
  // and unpressed heads: the note times and the moments notes leave the screen both show.
  const std::vector<Key> plan = skippingPlan(*play, 11, {0, 30, -40, 60, 110, -70, 15});
  const Result live = playLive(plan, 1.0 / 120);
  EXPECT_GT(live.misses, 0) << text(live);
  const auto loaded = writtenReplay();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->replay.scrollSpeed, 2.3);
  EXPECT_EQ(loaded->replay.downscroll, true);
  EXPECT_EQ(loaded->replay.songOffset, -7);

  use(player);
  for (double fps : {60.0, 144.0}) {
    SCOPED_TRACE(fps);
    EXPECT_EQ(playBack(std::make_shared<Replay>(*loaded), 1 / fps, 1 / fps), live);
  }

  auto older = std::make_shared<Replay>(*loaded);
  older->replay.offset = older->replay.songOffset = older->replay.scrollSpeed = std::nullopt;
  older->replay.downscroll = std::nullopt;
  EXPECT_NE(playBack(std::make_shared<Replay>(*older), 1.0 / 120, 1.0 / 120), live)
      << "the player's settings judge otherwise";
  use(session);
  EXPECT_EQ(playBack(older, 1.0 / 120, 1.0 / 120), live) << "an older file plays with the player's settings";

  use(player);
  play = start();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->strumLine->y, 50) << "upscroll";
  EXPECT_EQ(Note::scrollSpeedInUse(), PlayState::SONG->speed);
  const auto firstHead = std::find_if(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                                      [](const auto& n) { return !n->isSustainNote; });
  ASSERT_NE(firstHead, play->unspawnNotes.end());
  EXPECT_NEAR((*firstHead)->strumTime, PlayState::SONG->notes[1].sectionNotes[0][0] - 4.2 + 1, 1e-9);
}

// One song of each stage, played perfectly from set-up to its end: the stage's props,
// dancers and gimmicks run a whole song without breaking the flow.
class EveryStage : public WholeSongTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryStage, PlaysASongFromSetUpToItsEnd) {
  startClocked(GetParam(), 1);
  harness_->app().setRendering(false);
  PlayState* play = currentPlay();
  ASSERT_NE(play, nullptr);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);
  int misses = -1;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    misses = PlayState::misses;
    frame(1.0 / 120);
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_EQ(misses, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage,
                         ::testing::Values("approaching", "cocoa", "monster", "metro", "high", "roses", "thorns",
                                           "frost-hollow"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
