// The game root: zoom rule, the first screen inside set-up, the counter's saved visibility.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/ApplicationMain.h"
#include "core/Main.h"
#include "core/ManifestResources.h"
#include "engine/assets/Assets.h"
#include "engine/game/FlxG.h"
#include "engine/save/FlxSave.h"
#include "support/GameHarness.h"
#include "support/TestOutput.h"

#include <SDL.h>
#include <SDL_image.h>

// Checks the game root, from plain zoom arithmetic up to pixels of a rendered window. The first
// three tests call static functions with literal input, while the last two build the root through
// Main::main and end each pass with Main::shutdown. Those two also share process-wide state:
// ZV_DATA_HOME is pointed at an emptied temporary folder before a slot is bound, and the "fps"
// value has to be set before Main::main, since the counter takes its visibility during that call.
TEST(GameRoot, ZoomRuleDerivesZoomAndLogicalSizeFromTheWindow) {
  struct Case {
    int stageW, stageH;
    double zoom;
    int gameW, gameH;
  };
  // The smaller of the two window-to-game ratios becomes the zoom, and the window divided by it
  // gives the logical size. At 1000x720 the ratios are 0.78125 and 1, so the height becomes 720 /
  // 0.78125 = 921.6, expected as 922.
  const Case cases[] = {
      {1280, 720, 1, 1280, 720},     {1920, 1080, 1.5, 1280, 720}, {1600, 720, 1, 1600, 720},
      {1000, 720, 0.78125, 1280, 922}, {2560, 1440, 2, 1280, 720},
  };
  for (const auto& c : cases) {
    auto z = Main::zoomRule(c.stageW, c.stageH, 1280, 720, -1);
    EXPECT_DOUBLE_EQ(z.zoom, c.zoom) << c.stageW << "x" << c.stageH;
    EXPECT_EQ(z.gameWidth, c.gameW);
    EXPECT_EQ(z.gameHeight, c.gameH);
  }
  auto fixed = Main::zoomRule(1920, 1080, 1280, 720, 1);
  EXPECT_EQ(fixed.gameWidth, 1280) << "only a zoom of -1 is derived";
}

TEST(GameRoot, LibrariesAreDeclaredInOrderUnderTheRootPath) {
  // The path table is static, so entries left by earlier code would otherwise mix with those init
  // adds.
  Assets::libraryPaths.clear();
  ManifestResources::init(Dynamic{{"rootPath", "data/"}});
  ASSERT_EQ(ManifestResources::preloadLibraryNames.size(), 10u);
  EXPECT_EQ(ManifestResources::preloadLibraryNames.front(), "songs");
  EXPECT_EQ(ManifestResources::preloadLibraryNames.back(), "default");
  EXPECT_EQ(Assets::libraryPaths["week3"], "data/manifest/week3.json");
  // Without a rootPath the root falls back to "./", and the second init replaces the path the
  // first one stored.
  ManifestResources::init(Dynamic());
  EXPECT_EQ(Assets::libraryPaths["songs"], "./manifest/songs.json");
}

TEST(GameRoot, WindowRecordMatchesTheGameAndTakesCommandLineOverrides) {
  auto w = ApplicationMain::windowAttributes(Dynamic(), {});
  EXPECT_EQ(w.title, "Zorbit VS. Vireel");
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 720);
  EXPECT_TRUE(w.resizable);
  EXPECT_FALSE(w.context.vsync);
  EXPECT_TRUE(w.context.hardware);
  auto big = ApplicationMain::windowAttributes(Dynamic(), {"--window-width=1920", "--window-height=1080"});
  EXPECT_EQ(big.width, 1920);
  EXPECT_EQ(ApplicationMain::metadata().at("version"), "0.2.7.1");
}

TEST(GameRoot, CounterVisibilityFollowsTheSavedSettingOfTheGamesSlot) {
  auto home = std::filesystem::temp_directory_path() / "zv-startup-test";
  std::filesystem::remove_all(home);
  setenv("ZV_DATA_HOME", home.c_str(), 1);
  FlxSave::closeAll();
  ensureSdlForTests();
  // Both values are tried because a counter that ignored the setting would still match one of
  // them.
  for (bool saved : {false, true}) {
    FlxSave slot;
    slot.bind("zorbit", "Pelloq99");
    slot.set("fps", saved);
    Main& root = Main::main(nullptr);
    ASSERT_NE(root.fpsCounter, nullptr);
    EXPECT_EQ(root.fpsCounter->visible, saved) << "read after the title screen bound the game's slot";
    EXPECT_EQ(FlxG::save.name(), "zorbit");
    Main::shutdown();
  }
  FlxSave::closeAll();
}

// Counts bright pixels where the counter sits (10, 3) in window pixels.
static int brightPixelsUnderCounter(Application& app) {
  // The surface belongs to the caller, hence the SDL_FreeSurface below.
  SDL_Surface* s = app.readWindowPixels();
  int bright = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      // pitch is the row length in bytes and may include padding, so it is divided by the 4 bytes
      // of a pixel instead of assuming the window's width.
      Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++bright;
    }
  SDL_FreeSurface(s);
  return bright;
}

TEST(GameRoot, HeadlessScreenshotShowsTheCounterWhenSaved) {
  auto home = std::filesystem::temp_directory_path() / "zv-startup-shot";
  std::filesystem::remove_all(home);
  setenv("ZV_DATA_HOME", home.c_str(), 1);
  ensureSdlForTests();
  for (bool saved : {false, true}) {
    FlxSave::closeAll();
    FlxSave slot;
    slot.bind("zorbit", "Pelloq99");
    slot.set("fps", saved);
    Application app;
    WindowAttributes window = ApplicationMain::windowAttributes(Dynamic(), {});
    app.createWindow(window, true);
    Main& root = Main::main(&app);
    // The callbacks capture root by reference, so they can be set only once Main::main has
    // returned it, and must not run after Main::shutdown.
    app.setCallbacks({[&](double e) { root.frame(e); }, [&] { root.game->draw(); },
                      [&](SDL_Renderer* r) { root.drawOverlay(r); }, nullptr});
    for (int i = 0; i < 3; ++i) app.runFrame(1.0 / 120);
    if (saved) {
      SDL_Surface* shot = app.readWindowPixels();
      // TestOutputTest looks for this very file, startup/fps-counter.png, under the working
      // folder.
      IMG_SavePNG(shot, (testOutputDir("startup") / "fps-counter.png").c_str());
      SDL_FreeSurface(shot);
    }
    // With the setting off, at most 10 of the 1600 sampled pixels may be bright.
    EXPECT_EQ(brightPixelsUnderCounter(app) > 10, saved);
    Main::shutdown();
  }
  FlxSave::closeAll();
}
