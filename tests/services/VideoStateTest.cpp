// The video screen over a fake player: the sound kept in step with the frames, pause,
// restart, skip, and every road out to the target screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/PlayerSettings.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "services/FakeVideoPlayer.h"
#include "services/GlobalVideo.h"
#include "services/VideoState.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCutsceneSound = fs::path(ZV_RUN_DIR) / "assets/videos/vireel/vid.ogg";
// No file is ever written at this path: the fake player only records the name. The sound and the
// frame count beside it are real files, made by the fixture.
const std::string kVideo = "assets/videos/fix/vid.webm";
const std::string kSound = "assets/videos/fix/vid.ogg";
const std::string kFrames = "assets/videos/fix/vid.txt";

// Counts its creations, so a test can tell a single switch from a repeated one.
class TargetScreen : public FlxState {
 public:
  void create() override { ++creates; }
  int creates = 0;
};

class VideoScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip comes before anything global is changed. TearDown still runs after it, with root_
    // empty.
    if (!fs::exists(kCutsceneSound)) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    Clock::setCurrent(clock_);  // the sound's position moves only when the test says
    oldRoot_ = Assets::root();
    std::string pattern = (fs::temp_directory_path() / "zv-video-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
    fs::create_directories(root_ / "assets/videos/fix");
    fs::copy_file(kCutsceneSound, root_ / kSound);
    Assets::unloadAll();
    Assets::setRoot(root_);
    PlayerSettings::init();
    handler = std::make_shared<WebmHandler>([this] { return fake; });
    // Making the player opens this path once. The screen's own video is therefore the second entry
    // in the fake's list.
    handler->source("assets/elsewhere.webm");
    handler->makePlayer();
    GlobalVideo::setWebm(handler);
    // Set to true so the tests can see the screen turn it off and later give it back.
    FlxG::autoPause = true;
  }
  void TearDown() override {
    // The game goes first, while the shared player, the clock and the files its screen uses are
    // all still in place.
    harness.reset();
    GlobalVideo::reset();
    Clock::setCurrent(nullptr);
    // An empty root_ means SetUp stopped early, so there is no folder to remove, and oldRoot_ may
    // not hold a root worth restoring.
    if (root_.empty()) return;
    Assets::unloadAll();
    Assets::setRoot(oldRoot_);
    fs::remove_all(root_);
  }

  // The screen over the fixture video, with `frameText` as its frame-count file (none
  // when absent), after menu music at 0.7.
  void start(std::optional<std::string> frameText, const std::string& path = kVideo, int skipLimit = -1,
             bool autoPause = false) {
    auto library = std::make_shared<AssetLibrary>();
    library->name = "default";
    library->assets[kSound] = AssetType::SOUND;
    // Whether the frame count exists is decided by the library entry. A file written by an earlier
    // start() in the same test stays on disk, but without the entry it is not listed.
    if (frameText) {
      std::ofstream(root_ / kFrames) << *frameText;
      library->assets[kFrames] = AssetType::TEXT;
    }
    Assets::registerLibrary(library);
    harness = std::make_unique<GameHarness>([this, path, skipLimit, autoPause] {
      // The music starts before the screen is made, so the screen finds it running. At 0.7 a
      // restored volume can be told apart from both silence and full volume.
      FlxG::sound.playMusic(kSound, 0.7);
      screen = std::make_shared<VideoState>(path, target, skipLimit, autoPause);
      return screen;
    });
  }
  void frame() { harness->runFrames(1); }
  // Compares the objects themselves, so another screen of the same type would not count.
  bool atTarget() { return harness->game().state() == target; }

  std::shared_ptr<FakeVideoPlayer> fake = std::make_shared<FakeVideoPlayer>();
  std::shared_ptr<WebmHandler> handler;
  std::shared_ptr<TargetScreen> target = std::make_shared<TargetScreen>();
  std::shared_ptr<VideoState> screen;
  std::unique_ptr<GameHarness> harness;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();

 private:
  fs::path root_, oldRoot_;
};

TEST_F(VideoScreen, OpensTheVideoSilencesTheMusicAndStartsTheSound) {
  start("96\n");
  frame();
  EXPECT_EQ(screen->videoFrames, 96);
  ASSERT_EQ(fake->opened.size(), 2u);
  EXPECT_EQ(fs::path(fake->opened.back()), fs::path(Assets::root()) / kVideo);
  // The one restart is the screen starting its video.
  EXPECT_EQ(fake->restarts, 1);
  EXPECT_TRUE(fake->visible);
  EXPECT_FALSE(FlxG::autoPause);
  EXPECT_EQ(FlxG::sound.music->volume(), 0);
  EXPECT_TRUE(FlxG::sound.music->playing()) << "without auto-pause the music runs on silently";
  ASSERT_TRUE(screen->useSound && screen->vidSound);
  EXPECT_TRUE(screen->vidSound->playing());
}

TEST_F(VideoScreen, AutoPauseHoldsTheMusicUntilTheEndAndASkipLimitReachesThePlayer) {
  // Set beforehand to a value of the test's own, so that a screen given -1 would be caught if it
  // wrote anything.
  fake->SKIP_STEP_LIMIT = 3;
  start("96\n", kVideo, -1, true);
  frame();
  EXPECT_EQ(fake->SKIP_STEP_LIMIT, 3) << "-1 leaves the limit alone";
  EXPECT_TRUE(FlxG::sound.music->paused());
  fake->complete();
  frame();
  EXPECT_TRUE(FlxG::sound.music->playing());
  EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.7);
  harness.reset();
  // No frame runs before the check, so the limit has to reach the player during the start itself.
  start("96\n", kVideo, 8);
  EXPECT_EQ(fake->SKIP_STEP_LIMIT, 8);
}

TEST_F(VideoScreen, ResyncsTheSoundOnlyWhenItDriftsFiftyMillisecondsOrMore) {
  struct Case {
    double drift;
    bool moved;
  };
  // Drift is how far the sound lags behind the picture, and a negative one means it runs ahead.
  // Both directions are tried on each side of the threshold.
  for (const Case c : {Case{120, true}, Case{-120, true}, Case{40, false}, Case{-40, false}}) {
    SCOPED_TRACE(c.drift);
    start("96\n");
    frame();
    fake->showFrame(48);
    frame();
    // Frame 48 of 96 is the middle of the video, so the sound belongs at half its length. Set 120
    // ms behind, it is pulled back to the middle; set 40 ms behind, it stays there. The clock
    // stands still, so nothing else moves it.
    const double target = screen->vidSound->length() * 0.5;
    screen->vidSound->setTime(target - c.drift);
    frame();
    const double expected = c.moved ? target : target - c.drift;
    EXPECT_NEAR(screen->vidSound->time(), expected, 1);
    harness.reset();
  }
}

TEST_F(VideoScreen, SoundFollowsTheVideoBackToItsStartAndOnAgain) {
  start("96\n");
  frame();
  fake->showFrame(24);
  frame();
  // Frame 24 of 96 puts the sound at a quarter of its length; frame 12 further down puts it at an
  // eighth.
  EXPECT_NEAR(screen->vidSound->time(), screen->vidSound->length() * 0.25, 15);
  // The fake now reports frame 0 with wasHitOnce() still true: a video back at its start, not one
  // that has yet to begin.
  fake->showFrame(0);
  frame();
  EXPECT_TRUE(screen->vidSound->paused());
  EXPECT_NEAR(screen->vidSound->time(), 0, 1);
  fake->showFrame(12);
  frame();
  EXPECT_TRUE(screen->vidSound->playing());
  EXPECT_NEAR(screen->vidSound->time(), screen->vidSound->length() * 0.125, 15);
}

TEST_F(VideoScreen, PauseTwiceHoldsPictureAndSoundThenReturnsToFullOpacityAndTheFallbackText) {
  start("96\n");
  frame();
  fake->showFrame(24);
  frame();
  harness->tap(FlxKey::P);
  EXPECT_TRUE(handler->paused);
  EXPECT_FALSE(fake->playing());
  const double held = screen->vidSound->time();
  // Half a second passes on the sound's clock, so a sound still running would be well past the
  // held position.
  clock_->advance(0.5);
  harness->runFrames(60);
  EXPECT_TRUE(screen->vidSound->paused());
  EXPECT_DOUBLE_EQ(screen->vidSound->time(), held) << "the sound waits with the picture";
  EXPECT_DOUBLE_EQ(fake->alpha, 0.2);
  EXPECT_EQ(screen->txt->text(), "Press P To Pause/Unpause");
  harness->tap(FlxKey::P);
  EXPECT_FALSE(handler->paused);
  EXPECT_TRUE(fake->playing());
  EXPECT_TRUE(screen->vidSound->playing());
  EXPECT_DOUBLE_EQ(fake->alpha, 1);
  EXPECT_EQ(screen->txt->text(), screen->defaultText);
  EXPECT_FALSE(atTarget());
}

TEST_F(VideoScreen, ResetRestartsAndShowsTheVideoAgain) {
  start("96\n");
  frame();
  fake->showFrame(40);
  // Hidden by hand, so only the reset can make it visible again.
  fake->visible = false;
  harness->tap(FlxKey::R);
  // One restart from the opening and one from the key.
  EXPECT_EQ(fake->restarts, 2);
  EXPECT_EQ(fake->renderedCount(), 0);
  EXPECT_TRUE(fake->visible);
}

TEST_F(VideoScreen, AcceptOnTheFirstFrameEndsPictureAndSoundGivesTheMusicBackAndSwitchesOnce) {
  start("96\n");
  // The key is down before the first frame runs, the earliest moment a player could skip.
  harness->press(FlxKey::ENTER);
  frame();
  EXPECT_FALSE(fake->visible);
  EXPECT_FALSE(screen->vidSound->playing()) << "not heard over the out-transition";
  EXPECT_GE(fake->stops, 1);
  EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.7);
  EXPECT_TRUE(FlxG::autoPause);
  frame();
  harness->release(FlxKey::ENTER);
  // A second accept while the screen is on its way out must not switch again, so the target is
  // still created only once.
  harness->tap(FlxKey::ENTER);
  harness->runFrames(5);
  EXPECT_TRUE(atTarget());
  EXPECT_EQ(target->creates, 1);
  EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.7);
}

TEST_F(VideoScreen, AStopWithoutCompletionHidesTheVideoButStays) {
  start("96\n");
  frame();
  // The fake sends "stop" without "complete". Only completion leads on to the target, so the
  // screen stays and the music remains silent.
  fake->stop();
  frame();
  EXPECT_FALSE(fake->visible);
  EXPECT_FALSE(screen->txt->visible);
  harness->runFrames(3);
  EXPECT_FALSE(atTarget());
  EXPECT_EQ(FlxG::sound.music->volume(), 0);
}

// A bad frame count only loses the resync; the sound then plays from its start.
TEST_F(VideoScreen, TheEndReachesTheTargetWhateverTheFrameCount) {
  // A good count, a zero that cannot be divided by, text that does not start with a number, and no
  // file at all.
  const std::optional<std::string> counts[] = {"96\n", "0\n", "frames: 96", std::nullopt};
  for (const auto& count : counts) {
    SCOPED_TRACE(count.value_or("(no file)"));
    start(count);
    frame();
    fake->showFrame(30);
    frame();
    // Without a count, frame 30 has no matching place in the sound, so it must still be near its
    // start.
    if (screen->videoFrames == 0) {
      EXPECT_LT(screen->vidSound->time(), 100);
    }
    // Dividing by a count of zero would give NaN at frame 0 and infinity after it.
    EXPECT_FALSE(std::isnan(screen->soundMultiplier));
    fake->complete();
    harness->runFrames(2);
    EXPECT_TRUE(atTarget());
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.7);
    harness.reset();
    // The next case needs a target whose creation count starts at 0 and that no earlier game has
    // shown.
    target = std::make_shared<TargetScreen>();
  }
}

TEST_F(VideoScreen, NothingToPlayGoesStraightToTheTarget) {
  struct Case {
    const char* name;
    std::string path;
    bool opens;
    bool player;
  };
  const Case cases[] = {
      {"empty path", "", true, true},
      {"unreadable video", kVideo, false, true},
      {"no shared player", kVideo, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's own player has already opened a path, which would spoil the check that an
    // empty path opens nothing.
    fake->opened.clear();
    fake->opens = c.opens;
    // Only the shared registration goes. The fixture still owns the handler and registers it again
    // at the end of the case.
    if (!c.player) GlobalVideo::reset();
    start("96\n", c.path);
    harness->runFrames(2);
    EXPECT_TRUE(atTarget());
    EXPECT_EQ(target->creates, 1);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.7);
    // Even a video that never played must leave auto-pause and the music's volume as they were
    // before the screen.
    EXPECT_TRUE(FlxG::autoPause);
    if (c.path.empty()) {
      EXPECT_TRUE(fake->opened.empty()) << "the previous video is not replayed";
    }
    harness.reset();
    target = std::make_shared<TargetScreen>();
    GlobalVideo::setWebm(handler);
  }
}

}  // namespace
