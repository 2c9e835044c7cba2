#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Replay.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "play/ReplayInput.h"
#include "stage/Note.h"
#include "support/PerfectReplay.h"
#include "support/TestOutput.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;


// The music runs on a null device whose clock moves with the frames, so the song
// takes as many frames as its length and no wall time.
class WholeSongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<RunTreeSession>();
    clock_ = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock_);
    PlayState::songOffset = 0;
    Highscore::songScores.clear();
  }
  void TearDown() override {
    harness_.reset();
    Clock::setCurrent(nullptr);
    session_.reset();
  }
  void frame(double elapsed) {
    clock_->advance(elapsed);
    harness_->runFrames(1, elapsed);
  }

  std::unique_ptr<RunTreeSession> session_;
  std::shared_ptr<FakeClock> clock_;
  std::unique_ptr<GameHarness> harness_;
};

TEST_F(WholeSongTest, APerfectReplayPlaysTheSongToAnMfcAndItsHighScore) {
  Mixer::shared().openNullDevice(64);
  harness_ = startPlay("tutorial", 2);
  Mixer::shared().openNullDevice(64);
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
  EXPECT_EQ(Highscore::getScore("Tutorial", 2), 350 * heads);
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";
}

// One song of each stage, played perfectly from set-up to its end: the stage's props,
// dancers and gimmicks run a whole song without breaking the flow.
class EveryStage : public WholeSongTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryStage, PlaysASongFromSetUpToItsEnd) {
  Mixer::shared().openNullDevice(64);
  harness_ = startPlay(GetParam(), 1);
  Mixer::shared().openNullDevice(64);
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
