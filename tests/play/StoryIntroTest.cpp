// The story intros on a fake clock: the blackout's steps, the school fade ending in the
// dialogue box or the countdown, the spirit's death, and leaving mid-intro.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Highscore.h"
#include "engine/audio/Mixer.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "play/ClockedPlayFixture.h"
#include "play/ModchartBridge.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "play/SchoolIntro.h"
#include "stage/DialogueBox.h"
#include "support/TestOutput.h"

namespace {

using namespace playtest;

// Plays song intros frame by frame at 120 frames a second and checks the play screen just before
// and just after each step is due. Each test opens a song through `open`, which starts a new
// harness with drawing off and sets the clock to zero, then moves on with `runUntil`. Times given
// to `runUntil` count from that zero, not from the previous call, so they must rise through a
// test. `shoot` also plays a frame and adds it to the same clock. Pointers returned by `open`
// belong to the current screen and go stale at the next `open`.
class StoryIntroTest : public ClockedPlayFixture {
 protected:
  // A story-mode (or free-play) screen of the song, after its set-up frame.
  PlayState* open(const std::string& song, bool story) {
    fillFreeplayParameters(song, 1);
    PlayState::isStoryMode = story;
    PlayState::storyPlaylist = {song};
    // The old game's end clears the shared timer queues: it must go before the new one starts.
    harness_.reset();
    harness_ = startOnTestSlot([] { return std::make_shared<PlayState>(); });
    harness_->app().setRendering(false);
    harness_->runFrames(1, kFrame);
    // The set-up frame is not counted, so the times in the tests start after it.
    elapsed_ = 0;
    return currentPlay();
  }
  // Runs frames until the intro's clock reaches `seconds` after the set-up.
  void runUntil(double seconds) {
    // Half a frame of slack keeps rounding in the running sum from adding a frame: for 0.05 s the
    // loop plays exactly six frames of 1/120 s. A time already reached plays none.
    while (elapsed_ + kFrame / 2 < seconds) {
      frame(kFrame);
      elapsed_ += kFrame;
    }
  }

  // One drawn frame, saved to look at.
  void shoot(const std::string& name) {
    harness_->app().setRendering(true);
    harness_->runFrames(1, kFrame);
    // The drawn frame moves the game on too; left out of the sum, later `runUntil` calls would
    // stop a frame late.
    elapsed_ += kFrame;
    harness_->app().setRendering(false);
    const std::filesystem::path dir = testOutputDir("play-shots");
    std::filesystem::create_directories(dir);
    harness_->screenshot((dir / (name + ".png")).string());
  }

  static constexpr double kFrame = 1.0 / 120;
  double elapsed_ = 0;
};

TEST_F(StoryIntroTest, BlackoutTurnsTheLightsOnThenZoomsOutIntoOneCountdown) {
  PlayState* play = open("frost-hollow", true);
  ASSERT_NE(play, nullptr);
  // Taken while the black screen is still a member, so its removal shows as one member fewer.
  const int onStage = play->length();
  EXPECT_FALSE(play->camHUD->visible);
  EXPECT_FALSE(play->startedCountdown);
  runUntil(0.05);
  EXPECT_EQ(play->length(), onStage) << "still black";
  runUntil(0.15);
  EXPECT_EQ(play->length(), onStage - 1) << "the black screen is gone";
  EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.5);
  EXPECT_EQ(play->camFollow->y, -2050);
  shoot("intro-blackout-lights");
  runUntil(0.85);
  EXPECT_FALSE(play->camHUD->visible);
  runUntil(0.95);
  EXPECT_TRUE(play->camHUD->visible);
  runUntil(3.3);
  EXPECT_FALSE(play->startedCountdown);
  EXPECT_GT(FlxG::camera->zoom, play->defaultCamZoom);
  runUntil(3.5);
  EXPECT_TRUE(play->startedCountdown);
  runUntil(5);
  EXPECT_EQ(play->strumLineNotes->members.size(), 8u) << "exactly one countdown";
}

TEST_F(StoryIntroTest, OutsideStoryModeEverySongCountsDownAtOnce) {
  for (const char* song : {"frost-hollow", "approaching"}) {
    PlayState* play = open(song, false);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->startedCountdown) << song;
    EXPECT_TRUE(play->camHUD->visible) << song;
  }
}

TEST_F(StoryIntroTest, SchoolFadeShowsTheDialogueBoxOnTheSeventhTick) {
  for (const char* song : {"approaching", "roses"}) {
    PlayState* play = open(song, true);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->doof, nullptr);
    EXPECT_FALSE(play->startedCountdown) << song;
    runUntil(1.95);
    EXPECT_FALSE(play->contains(play->doof)) << song << ": six ticks";
    EXPECT_FALSE(play->inCutscene) << song;
    runUntil(2.15);
    EXPECT_TRUE(play->contains(play->doof)) << song << ": the seventh tick";
    EXPECT_TRUE(play->inCutscene) << song;
    EXPECT_FALSE(play->startedCountdown) << song << ": the dialogue comes first";
    runUntil(3);
    shoot(std::string("intro-school-") + song);
  }
}

TEST_F(StoryIntroTest, SchoolFadeWithoutABoxStartsTheCountdown) {
  PlayState* play = open("approaching", false);
  ASSERT_NE(play, nullptr);
  // In free play a countdown has already begun, so `startedCountdown` can't show a second one; a
  // changed `startTimer` can.
  const auto countdown = play->startTimer;
  SchoolIntro::start(*play, nullptr);
  runUntil(1.95);
  EXPECT_EQ(play->startTimer, countdown);
  runUntil(2.15);
  EXPECT_NE(play->startTimer, countdown) << "a new countdown";
  EXPECT_FALSE(play->inCutscene);
}

// A death sound shorter than the 3.2 s wait: its end cancels the white fade, which would
// otherwise start later and leave the screen white.
TEST_F(StoryIntroTest, AShortDeathSoundNeverStrandsTheScreenWhite) {
  PlayState* play = open("thorns", false);
  ASSERT_NE(play, nullptr);
  auto intro = SchoolIntro::start(*play, play->doof);
  EXPECT_TRUE(play->contains(intro->red));
  runUntil(2.15);
  EXPECT_TRUE(play->contains(intro->spirit));
  EXPECT_TRUE(play->inCutscene);
  runUntil(4.3);
  EXPECT_DOUBLE_EQ(intro->spirit->alpha(), 1);
  runUntil(5.3);
  // Called by hand in place of the sound's end, so the test sets the moment itself.
  intro->deathSoundEnded();
  EXPECT_FALSE(play->contains(intro->spirit));
  EXPECT_FALSE(play->contains(intro->red));
  runUntil(5.4);
  EXPECT_TRUE(play->contains(play->doof)) << "the dialogue after the flash";
  // A 3.2 s wait begun by 5.3 s would run out by 8.5 s, so a fade left pending would have started
  // before this check.
  runUntil(12);
  EXPECT_EQ(FlxG::camera->fadeAlpha(), 0) << "no white fade after the sound ended";
  EXPECT_FALSE(FlxG::camera->fading());
}

TEST_F(StoryIntroTest, LeavingMidIntroFiresNothing) {
  for (const char* song : {"frost-hollow", "approaching"}) {
    open(song, true);
    // This shared pointer keeps the play screen alive after the switch, so its fields can still be
    // read below.
    auto left = std::dynamic_pointer_cast<PlayState>(FlxG::state());
    ASSERT_NE(left, nullptr);
    // Half a second falls inside both intros: after the blackout's lights but before its HUD, and
    // before the school's seventh tick.
    runUntil(0.5);
    FlxG::switchState(std::make_shared<FlxState>());
    runUntil(6);
    EXPECT_FALSE(left->startedCountdown) << song;
    EXPECT_FALSE(left->inCutscene) << song;
    // Only the blackout hides the HUD, and the step that shows it again must not run once the
    // screen is left.
    EXPECT_EQ(left->camHUD->visible, std::string(song) != "frost-hollow") << song;
  }
}

}  // namespace
