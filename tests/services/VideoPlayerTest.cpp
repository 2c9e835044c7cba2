// The shared player: the letterbox, the handler's guards, the priming file, and the
// shipped cutscene decoded for real.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/video/WebmPlayer.h"
#include "services/FakeVideoPlayer.h"
#include "services/GlobalVideo.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The run tree comes in as a build-time macro, so the tests read real generated media and must
// cope with a tree that was never generated.
const fs::path kRun = ZV_RUN_DIR;
const fs::path kCutscene = kRun / "assets/videos/vireel/vid.webm";

// Returns 0 when the file is missing or does not start with a number, which the caller rules out
// before comparing counts.
int cutsceneFrameCount() {
  std::ifstream in(kRun / "assets/videos/vireel/vid.txt");
  int count = 0;
  in >> count;
  return count;
}

}  // namespace

TEST(VideoLetterbox, FitsA16By9PictureIntoTheWindow) {
  struct Case {
    int sw, sh;
    double x, y, w, h;
  };
  // Offsets come from the exact size, while the size itself is expected whole. At 1000x1000 the
  // picture is 562.5 high, so y is (1000 - 562.5) / 2 = 218.75 but the height is 562. At 1366x768
  // the width is 768 * 16 / 9 = 1365.33, so x is 1/3. Full width would need a height of 768.375,
  // which leaves y at half of -0.375.
  const Case cases[] = {
      {1280, 720, 0, 0, 1280, 720},
      {1920, 1080, 0, 0, 1920, 1080},
      {1000, 1000, 0, 218.75, 1000, 562},
      {2000, 720, 360, 0, 1280, 720},
      {1366, 768, 1.0 / 3, -0.1875, 1365, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
    EXPECT_NEAR(*GlobalVideo::calc(0, c.sw, c.sh), c.x, 1e-9);
    EXPECT_NEAR(*GlobalVideo::calc(1, c.sw, c.sh), c.y, 1e-9);
    EXPECT_EQ(*GlobalVideo::calc(2, c.sw, c.sh), c.w);
    EXPECT_EQ(*GlobalVideo::calc(3, c.sw, c.sh), c.h);
  }
  // Only the indices 0 to 3 (x, y, width, height) have a value; either side of that range gives
  // none.
  EXPECT_FALSE(GlobalVideo::calc(4, 1280, 720).has_value());
  EXPECT_FALSE(GlobalVideo::calc(-1, 1280, 720).has_value());
}

TEST(WebmHandler, GuardsAndPauseSwitch) {
  auto fake = std::make_shared<FakeVideoPlayer>();
  // The factory hands out the same fake, so the test can look at the player from outside while the
  // handler drives it.
  WebmHandler handler([fake] { return fake; });
  handler.play();
  handler.restart();
  EXPECT_FALSE(handler.played || handler.restarted) << "nothing plays before the player is made";

  handler.source("a.webm");
  handler.source("");
  EXPECT_EQ(handler.vidPath, "a.webm") << "an empty path leaves the old one";
  handler.makePlayer();
  EXPECT_FALSE(fake->visible) << "the player starts hidden";
  handler.restart();
  EXPECT_TRUE(handler.restarted);

  handler.togglePause();
  EXPECT_TRUE(handler.paused);
  EXPECT_FALSE(fake->playing());
  handler.togglePause();
  EXPECT_FALSE(handler.paused);
  EXPECT_TRUE(fake->playing());
  // A pause must be undone by clearPause() as fully as by a second toggle: both the handler's flag
  // and the player's own switch go back.
  handler.pause();
  handler.clearPause();
  EXPECT_FALSE(handler.paused);
  EXPECT_TRUE(fake->playing());
}

TEST(WebmHandler, MissingPrimingFileLeavesAWorkingPlayer) {
  const fs::path oldRoot = Assets::root();
  const fs::path empty = fs::temp_directory_path() / "zv-no-priming";
  fs::create_directories(empty);
  Assets::setRoot(empty);
  auto handler = GlobalVideo::openSharedPlayer();
  // The root is put back before the first assertion, because a failed ASSERT leaves the test at
  // once and would strand later tests in the empty folder.
  Assets::setRoot(oldRoot);
  ASSERT_TRUE(handler && handler->webm);
  EXPECT_EQ(handler->webm->name, "WEBM SHIT");
  EXPECT_TRUE(handler->initialized);
  EXPECT_EQ(GlobalVideo::get(), handler.get());
  EXPECT_FALSE(handler->webm->visible);
  GlobalVideo::reset();
  fs::remove_all(empty);
}

// Each test gets a newly opened cutscene that has not been played yet. Without the generated file,
// the skip in SetUp keeps the test body from running.
class CutsceneDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kCutscene)) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    player.addEventListener("complete", [this] { ++completions; });
    ASSERT_TRUE(player.open(kCutscene, false));
  }
  // Steps at the video's own rate until it completes (or a generous bound).
  int playThrough() {
    // Completions are compared with the count at entry, so the same helper works again after a
    // restart. The bound of 1000 steps is about 41 seconds of video.
    const int before = completions;
    int steps = 0;
    while (completions == before && steps < 1000) {
      player.step(1.0 / 24);
      ++steps;
    }
    return steps;
  }
  WebmPlayer player;
  int completions = 0;
};

TEST_F(CutsceneDecode, RendersEveryCountedFrameCompletesOnceAndRestarts) {
  const int frames = cutsceneFrameCount();
  ASSERT_GT(frames, 0);
  EXPECT_EQ(player.frameCount(), frames);
  player.step(1.0);
  EXPECT_EQ(player.renderedCount(), 0) << "an opened video waits for play";
  EXPECT_FALSE(player.wasHitOnce());

  player.play();
  playThrough();
  EXPECT_EQ(player.renderedCount(), frames);
  EXPECT_EQ(completions, 1);
  player.step(1.0);
  EXPECT_EQ(completions, 1) << "completion fires once";

  player.restart();
  EXPECT_EQ(player.renderedCount(), 0);
  // One millisecond is far less than a frame's 1/24 second, so the one frame rendered here must be
  // the first, due at once.
  player.step(0.001);
  EXPECT_EQ(player.renderedCount(), 1) << "restart starts over at the first frame";
  playThrough();
  EXPECT_EQ(player.renderedCount(), frames);
  EXPECT_EQ(completions, 2);
}

TEST_F(CutsceneDecode, PausedSwitchHoldsAndSkipLimitSlowsRatherThanJumps) {
  player.play();
  player.step(0.5);
  const int shown = player.renderedCount();
  EXPECT_GT(shown, 1);
  player.setPlaying(false);
  player.step(1.0);
  EXPECT_EQ(player.renderedCount(), shown);
  player.removePause();
  player.SKIP_STEP_LIMIT = 2;
  // A full second makes about 24 frames due, but with a limit of 2 a single step renders two and
  // leaves the rest, so the count ends at shown + 2.
  player.step(1.0);
  EXPECT_EQ(player.renderedCount(), shown + 2);
}

TEST_F(CutsceneDecode, DrawsTheDecodedPictureScaledIntoItsRectangle) {
  player.play();
  player.step(2.0);  // the ship has arrived; the moon is up
  // A software renderer on a plain surface needs no window, and its pixels can be read straight
  // from memory.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(renderer);
  player.x = 0;
  player.y = 0;
  player.width = 1280;
  player.height = 720;
  player.draw(renderer);
  SDL_RenderPresent(renderer);
  // The pitch is in bytes and a pixel takes four, hence the division to step by rows.
  auto pixel = [&](int x, int y) { return static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x]; };
  auto brightness = [](Uint32 p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  EXPECT_GT(brightness(pixel(1100, 150)), 550) << "the lit side of the moon";
  EXPECT_LT(brightness(pixel(20, 20)), 150) << "the night sky";

  // Blacking out the old picture first means that whatever is left at the moon's place could only
  // come from the hidden player.
  SDL_FillRect(target, nullptr, 0xFF000000);
  player.visible = false;
  player.draw(renderer);
  SDL_RenderPresent(renderer);
  EXPECT_EQ(pixel(1100, 150) & 0xFFFFFF, 0u) << "a hidden player draws nothing";
  // Destroying an SDL renderer also frees its textures, so the player lets go of its own first.
  // The surface goes last because the renderer draws into it.
  player.releaseTexture();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The shared player lives to the end of the process, longer than any window.
TEST_F(CutsceneDecode, APlayerOutlivesTheWindowItDrewIn) {
  auto harness = std::make_unique<GameHarness>([] { return std::make_shared<FlxState>(); });
  player.play();
  player.step(0.5);
  player.width = 1280;
  player.height = 720;
  player.draw(harness->app().renderer());
  // Without a texture held here, the check after the reset would pass without proving anything.
  ASSERT_TRUE(player.holdsTexture());
  harness.reset();
  EXPECT_FALSE(player.holdsTexture()) << "the renderer's end frees the texture first";
}

TEST(WebmPlayerOpen, RefusesFilesThatAreNotVideos) {
  const fs::path dir = fs::temp_directory_path() / "zv-bad-video";
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // player tries to open it.
  std::ofstream(dir / "junk.webm") << "not a video at all";
  WebmPlayer player;
  EXPECT_FALSE(player.open(dir / "missing.webm", false));
  EXPECT_FALSE(player.open(dir / "junk.webm", false));
  if (fs::exists(kCutscene)) {
    fs::copy_file(kCutscene, dir / "cut.webm", fs::copy_options::overwrite_existing);
    // Half the file keeps a valid beginning, so a look at the first bytes alone would not be
    // enough to refuse it.
    fs::resize_file(dir / "cut.webm", fs::file_size(kCutscene) / 2);
    EXPECT_FALSE(player.open(dir / "cut.webm", false)) << "a cut-off file";
  }
  // Playing after a failed open must do no harm and render nothing.
  player.play();
  player.step(1.0);
  EXPECT_EQ(player.renderedCount(), 0);
  fs::remove_all(dir);
}
