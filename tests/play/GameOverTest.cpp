/*
 * Runs the game-over overlay in a game harness and checks what the stage picks, the retry after
 * accept, leaving with back, and how the camera and the clock are taken over. A test sets
 * PlayState statics, opens the overlay and steps frames, then reads the overlay, camera, sound
 * list and next state. The statics outlive an overlay, so the fixture sets them before each test
 * and clears them after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Conductor.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/GameOverSubstate.h"
#include "play/OverlayHost.h"
#include "play/PlaySupport.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"

using playtest::frameWith;
using K = FlxKey;

namespace {

constexpr double kFrame = 1.0 / 120;

// Matches part of the asset id, so a search for zorbit_loss_sfx also counts the -pixel variant. A
// count of one there on a pixel stage means the plain sound is not playing as well.
int soundsNamed(const std::string& part) {
  int n = 0;
  for (const auto& s : FlxG::sound.list)
    if (s && !s->isDestroyed() && s->assetId().find(part) != std::string::npos) ++n;
  return n;
}

class GameOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "run tree not generated";
    session = std::make_unique<playtest::RunTreeSession>();
    PlayerSettings::init();
    Paths::setCurrentLevel("week6");  // the pixel death sheet lives there; bf falls back to shared
    PlayState::curStage = "stage";
    PlayState::isStoryMode = false;
    PlayState::loadRep = true;
    PlayState::storyWeek = 3;
  }
  // Runs even when SetUp skipped, with both pointers still null. The harness goes first, so it is
  // destroyed while the session still exists.
  void TearDown() override {
    harness.reset();
    session.reset();
    PlayState::curStage.clear();
    PlayState::loadRep = false;
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
  }

  // Runs one frame before reading host->overlay. The reference is good only while that overlay
  // lives, and the next call replaces host.
  GameOverSubstate& open() {
    host = std::make_shared<playtest::OverlayHost>([] { return std::make_shared<GameOverSubstate>(700, 300); });
    harness = std::make_unique<GameHarness>([this] { return host; });
    FlxG::camera->scroll.set(50, 60);
    harness->runFrames(1);
    return static_cast<GameOverSubstate&>(*host->overlay);
  }

  std::unique_ptr<playtest::RunTreeSession> session;
  std::shared_ptr<playtest::OverlayHost> host;
  std::unique_ptr<GameHarness> harness;
};

TEST_F(GameOverTest, StageChoosesTheDeathCharacterAndSoundSuffix) {
  struct Case {
    const char* stage;
    const char* character;
    bool pixel;
  };
  // The School row checks that the stage name is matched by case.
  const Case cases[] = {{"stage", "bf", false},         {"school", "bf-pixel-dead", true},
                        {"schoolEvil", "bf-pixel-dead", true}, {"School", "bf", false},
                        {"mall", "bf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    PlayState::curStage = c.stage;
    // Far from zero, so the check for less than 100 below fails unless the clock was reset.
    Conductor::songPosition = 1234;
    GameOverSubstate& over = open();
    EXPECT_EQ(over.bf->curCharacter, c.character);
    EXPECT_EQ(over.stageSuffix, c.pixel ? "-pixel" : "");
    EXPECT_EQ(soundsNamed("zorbit_loss_sfx-pixel"), c.pixel ? 1 : 0);
    EXPECT_EQ(soundsNamed("zorbit_loss_sfx"), 1);
    EXPECT_EQ(over.bf->animation.name(), "firstDeath");
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
    EXPECT_LT(Conductor::songPosition, 100) << "the clock restarts at the death";
    EXPECT_EQ(FlxG::camera->target, nullptr);
    // Without this, the assignment in the next open() would build the new harness before
    // destroying the old one, leaving both alive for a while.
    harness.reset();
  }
}

TEST_F(GameOverTest, AcceptTwiceGivesOneRetry) {
  GameOverSubstate& over = open();
  harness->runFrames(10);
  frameWith(*harness, {K::ENTER});
  // Game time since the first accept, counting the frame that delivers the key. At the second
  // accept it stands at 31/120, about 0.26 s, so a wait restarted there would end near 2.96 s,
  // outside the 2.7 ± 0.05 allowed below.
  double sinceAccept = kFrame;
  harness->runFrames(30);
  sinceAccept += 30 * kFrame;
  ASSERT_EQ(over.bf->animation.name(), "deathConfirm");
  const int frameBefore = over.bf->animation.curFrame();
  ASSERT_GT(frameBefore, 0);
  frameWith(*harness, {K::ENTER});
  sinceAccept += kFrame;
  EXPECT_GE(over.bf->animation.curFrame(), frameBefore) << "the second accept restarted the confirm";
  EXPECT_EQ(soundsNamed("gameOverEnd"), 1);
  EXPECT_EQ(TimerManager::global().size(), 1u);

  while (!harness->game().pendingState() && sinceAccept < 5) {
    harness->runFrames(1);
    sinceAccept += kFrame;
  }
  EXPECT_NEAR(sinceAccept, 2.7, 0.05);
  EXPECT_TRUE(dynamic_cast<PlayState*>(harness->game().pendingState().get()));
  EXPECT_EQ(Paths::currentLevel, "week3");
  EXPECT_FALSE(PlayState::loadRep) << "a retry after a playback's death is played live";
}

TEST_F(GameOverTest, BackDuringTheWaitGivesTheMenuAndNoLaterPlaySwitch) {
  for (bool story : {false, true}) {
    SCOPED_TRACE(story ? "story" : "free play");
    PlayState::isStoryMode = story;
    PlayState::loadRep = true;
    open();
    frameWith(*harness, {K::ENTER});
    // Half a second into the wait, well short of the 2.7 s after which the retry would come.
    harness->runFrames(60);
    frameWith(*harness, {K::ESCAPE});
    EXPECT_FALSE(PlayState::loadRep);
    harness->runFrames(1);
    auto menu = harness->game().state();
    if (story)
      EXPECT_TRUE(dynamic_cast<StoryMenuState*>(menu.get()));
    else
      EXPECT_TRUE(dynamic_cast<FreeplayState*>(menu.get()));
    // Four more seconds go past the moment the retry was due, so a timer left running would show.
    for (int i = 0; i < 120 * 4; ++i) {
      harness->runFrames(1);
      ASSERT_FALSE(harness->game().switchPending()) << "a play switch came after back, frame " << i;
    }
    EXPECT_EQ(harness->game().state(), menu);
    // The menu plays its own track (free play its preview); the game-over loop is gone.
    const bool overMusic = FlxG::sound.music && FlxG::sound.music->playing() &&
                           FlxG::sound.music->assetId().find("gameOver") != std::string::npos;
    EXPECT_FALSE(overMusic);
    harness.reset();
  }
}

TEST_F(GameOverTest, CameraDriftsOntoTheCharacterAndTheMusicTakesOverTheClock) {
  GameOverSubstate& over = open();
  bool followed = false, musicStarted = false;
  // Stops on the frame the music appears, or gives up after 1200 frames, ten seconds.
  for (int i = 0; i < 120 * 10 && !musicStarted; ++i) {
    harness->runFrames(1);
    if (!followed && FlxG::camera->target) {
      followed = true;
      EXPECT_EQ(over.bf->animation.curFrame(), 12);
      EXPECT_EQ(FlxG::camera->target, over.camFollow);
      EXPECT_DOUBLE_EQ(FlxG::camera->followLerp(), 0.01);
    }
    musicStarted = FlxG::sound.music && FlxG::sound.music->assetId().find("gameOver") != std::string::npos;
  }
  ASSERT_TRUE(followed);
  ASSERT_TRUE(musicStarted);
  EXPECT_TRUE(over.bf->animation.finished()) << "the music starts on the frame firstDeath ends";
  EXPECT_TRUE(FlxG::sound.music->looped);
  harness->runFrames(60);
  EXPECT_EQ(over.bf->animation.name(), "deathLoop");
  // A clock still counting from the death would be ahead by the length of firstDeath, far more
  // than 30 ms.
  EXPECT_NEAR(Conductor::songPosition, FlxG::sound.music->time(), 30);
  EXPECT_GT(Conductor::songPosition, 0);
}

}  // namespace
