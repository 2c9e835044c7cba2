#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Replay.h"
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

// A bot plays the song live at 120 frames a second, pressing early, late and not at all;
// the game writes its replay file at the end. Read back, the replay played at 144 frames
// a second, its first frame cut short, gives the live session's result.
TEST_F(WholeSongTest, ABotSessionReadBackFromItsFileReplaysTheSameOnAnotherGrid) {
  struct Result {
    int score = 0, misses = 0, sicks = 0, goods = 0, bads = 0, shits = 0, played = 0;
    double accuracy = 0, health = 0, notesHit = 0;
    std::string ranking;
  };
  const auto resultNow = [] {
    const PlayState* p = currentPlay();
    return Result{p->songScore, PlayState::misses, PlayState::sicks, PlayState::goods, PlayState::bads,
                  PlayState::shits, p->totalPlayed, p->accuracy, p->health, p->totalNotesHit, p->generateRanking()};
  };
  const auto start = [&] {
    PlayState* play = startClocked("tutorial", 2);
    harness_->app().setRendering(false);
    return play;
  };

  // The bot's plan: each head pressed at an offset from a cycle, held through its trail.
  struct Key {
    double down, up;
    int lane;
  };
  fs::create_directories(Replay::folder);  // the run tree ships it; the scratch folder does not
  PlayState* play = start();
  ASSERT_NE(play, nullptr);
  std::map<int, std::vector<const Note*>> lanes;
  for (const auto& n : play->unspawnNotes)
    if (n->mustPress) lanes[n->noteData].push_back(n.get());
  const double offsets[] = {-60, -30, 0, 20, 50, 100, 140, -10, 35};
  std::vector<Key> plan;
  int head = 0;
  for (auto& [lane, list] : lanes) {
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->strumTime < b->strumTime; });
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

  Result live;
  const double step = 1.0 / 120;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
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
  ASSERT_EQ(currentPlay(), nullptr) << "the live song never ended";
  EXPECT_GT(live.goods + live.bads + live.shits, 0) << "a session worth replaying: " << live.ranking;
  EXPECT_GT(live.misses, 0);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(Replay::folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "the live session wrote one replay file";
  const auto loaded = Replay::LoadReplay(files[0].filename().string());
  ASSERT_FALSE(loaded->replay.keyPresses.empty());

  play = start();
  ASSERT_NE(play, nullptr);
  PlayState::loadRep = true;
  PlayState::rep = loaded;
  Result replayed;
  frame(0.003);
  for (int i = 0; i < 144 * 600 && currentPlay(); ++i) {
    replayed = resultNow();
    frame(1.0 / 144);
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the replayed song never ended";
  const auto text = [](const Result& r) {
    return std::to_string(r.score) + " " + r.ranking + " played " + std::to_string(r.played) + " hit " +
           fmt::number(r.notesHit) + " health " + fmt::number(r.health) + " misses " + std::to_string(r.misses);
  };
  SCOPED_TRACE("live " + text(live) + ", replayed " + text(replayed));
  EXPECT_EQ(replayed.score, live.score);
  EXPECT_EQ(replayed.misses, live.misses);
  EXPECT_EQ(std::tie(replayed.sicks, replayed.goods, replayed.bads, replayed.shits),
            std::tie(live.sicks, live.goods, live.bads, live.shits));
  EXPECT_EQ(replayed.played, live.played);
  EXPECT_EQ(replayed.health, live.health);
  EXPECT_EQ(replayed.ranking, live.ranking);
  // The file keeps 15 significant digits of each time: the curve values agree to about that.
  EXPECT_NEAR(replayed.notesHit, live.notesHit, 1e-9);
  EXPECT_NEAR(replayed.accuracy, live.accuracy, 1e-9);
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
