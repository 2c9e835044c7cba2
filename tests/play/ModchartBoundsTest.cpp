// What a song's script may set and keep, on a real LuaJIT state against the small fake
// stage: numbers out of range, sprites and their images, tweens, names and trace lines.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/FlxCamera.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/lua/LuaState.h"
#include "engine/tween/FlxTween.h"
#include "play/FakeModchartStage.h"
#include "play/ModchartFixture.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "play/ModchartImages.h"
#include "play/ModchartRanges.h"
#include "play/ModchartTraceLimit.h"
#include "play/PlayState.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

using modchart_fixture::writeImage;

class ModchartBoundsTest : public modchart_fixture::ModchartStateTest {
 protected:
  void SetUp() override {
    ModchartStateTest::SetUp();
    writeImage(folder_.songDir() / "sky.png", 2560, 1440);
    writeImage(folder_.songDir() / "small.png", 64, 32);
  }
};

struct Setting {
  const char* call;
  std::function<double(FakeModchartStage&)> read;
  double expected;
};

// setActorScale(20) setActorAngle(45) setActorX(-3e9) on a receptor ended the game in the
// software renderer; a camera at 1e300 too. Each number out of range is left alone now,
// the rest of the same call still applies, and the range's own ends are taken.
TEST_F(ModchartBoundsTest, SettersLeaveNumbersOutsideTheirRangesAlone) {
  using S = FakeModchartStage;
  const std::vector<Setting> settings = {
      {"setActorX(-3e9, '4')", [](S& s) { return s.receptors[4]->x; }, 498.7},
      {"setActorX(-100000, '4')", [](S& s) { return s.receptors[4]->x; }, -100000},
      {"setActorY(2^40, 'dad')", [](S& s) { return s.characters["dad"]->y; }, 20},
      {"setActorAngle(1e300, 'boyfriend')", [](S& s) { return s.characters["boyfriend"]->angle; }, 0},
      {"setActorAngle(-1000000, 'boyfriend')", [](S& s) { return s.characters["boyfriend"]->angle; }, -1000000},
      {"setCamPosition(1e300, 5)", [](S& s) { return s.game->x; }, 0},
      {"setCamPosition(1e300, 5)", [](S& s) { return s.game->y; }, 5},
      {"setHudPosition(7, -1e6)", [](S& s) { return s.hud->y; }, 0},
      {"setCamZoom(1e9)", [](S& s) { return s.game->zoom; }, 1.05},
      {"setHudZoom(11)", [](S& s) { return s.hud->zoom; }, 1},
      {"setHudZoom(10)", [](S& s) { return s.hud->zoom; }, 10},
      {"setRenderedNotePos(1e6, 10, 0)", [](S& s) { return s.notes[0]->x; }, 60},
      {"setRenderedNotePos(1e6, 10, 0)", [](S& s) { return s.notes[0]->y; }, 10},
      {"setActorAlpha(5, 'dad')", [](S& s) { return s.characters["dad"]->alpha(); }, 1},
      // 112 wide: 18 times is 2016 pixels, 20 times 2240.
      {"setActorScale(18, '4')", [](S& s) { return s.receptors[4]->scale.x; }, 18},
      {"setActorScale(20, '4')", [](S& s) { return s.receptors[4]->scale.x; }, 1},
      // 100 by 200: the height follows the width past the side limit first.
      {"setActorScale(10, 'girlfriend')", [](S& s) { return s.characters["girlfriend"]->scale.y; }, 10},
      {"setActorScale(11, 'girlfriend')", [](S& s) { return s.characters["girlfriend"]->scale.y; }, 1},
      {"setRenderedNoteScale(30, 1)", [](S& s) { return s.notes[1]->scale.x; }, 1},
  };
  for (const Setting& setting : settings) {
    open("");
    run(setting.call);
    EXPECT_DOUBLE_EQ(setting.read(*stage_), setting.expected) << setting.call;
  }
}

// A tween is the same door: one aiming out of range, or lasting longer than any song,
// starts nothing and never completes.
TEST_F(ModchartBoundsTest, TweensWithATargetOrTimeOutOfRangeStartNothing) {
  const std::vector<const char*> tweens = {
      "tweenPos('dad', -3e9, 0, 0.1, 'done')",       "tweenPosXAngle(4, 10, 1e300, 0.1, 'done')",
      "tweenPosYAngle(5, 2e5, 0, 0.1, 'done')",      "tweenAngle('boyfriend', 2e6, 0.1, 'done')",
      "tweenCameraPos(1e300, 0, 0.1, 'done')",       "tweenHudPos(0, -1e300, 0.1, 'done')",
      "tweenCameraZoom(1e9, 0.1, 'done')",           "tweenHudZoom(-1, 0.1, 'done')",
      "tweenCameraAngle(45, 1e300, 'done')",         "tweenHudAngle(45, 3601, 'done')",
      "tweenFadeOut('dad', 0, 1e12, 'done')",
  };
  for (const char* tween : tweens) {
    open("calls = 0 function done(id) calls = calls + 1 end");
    run(tween);
    EXPECT_EQ(TweenManager::global().size(), 0u) << tween;
    for (int frame = 0; frame < 4; ++frame) TweenManager::global().update(0.1);
    EXPECT_EQ(global("calls"), 0.0) << tween;
  }
  open("calls = 0 function done(id) calls = calls + 1 end");
  run("tweenCameraZoom(10, 0.1, 'done') tweenHudAngle(-1000000, 0.1, 'done') tweenFadeIn('dad', 5, 0.1, 'done')");
  for (int frame = 0; frame < 4; ++frame) TweenManager::global().update(0.1);
  EXPECT_EQ(global("calls"), 3.0) << "the ends of the ranges are taken";
  EXPECT_EQ(stage_->game->zoom, 10);
  EXPECT_EQ(stage_->hud->angle, -1000000);
  EXPECT_EQ(stage_->characters["dad"]->alpha(), 1);
}

// 150 makeSprite calls decoded the image 150 times and kept every copy on screen: 1 GB.
TEST_F(ModchartBoundsTest, SpritesShareOneImagePerFileAndAScriptKeepsAFewAtOnce) {
  open("");
  run(R"(
    made = 0
    for i = 1, 40 do
      local ok, e = pcall(makeSprite, "sky", "sky", false)
      if ok then made = made + 1 else refusal = e end
    end
  )");
  EXPECT_EQ(global("made"), static_cast<double>(ModchartHost::kMaxSprites));
  EXPECT_NE(global("refusal").get<std::string>().find("sprites already"), std::string::npos);
  std::vector<std::shared_ptr<FlxGraphic>> graphics;
  for (const auto& sprite : stage_->members)
    if (sprite->graphic()->width() == 1280) graphics.push_back(sprite->graphic());
  ASSERT_EQ(graphics.size(), ModchartHost::kMaxSprites) << "the replaced ones stay on screen";
  EXPECT_TRUE(std::all_of(graphics.begin(), graphics.end(), [&](const auto& g) { return g == graphics[0]; }))
      << "one decoded image for them all";

  // Taken off the screen and replaced under its name, a sprite frees its place.
  open("");
  run("limit = " + std::to_string(ModchartHost::kMaxSprites));
  run(R"(
    for i = 1, 100 do destroySprite("flash") assert(makeSprite("small", "flash", false) == "flash") end
    for i = 2, limit do makeSprite("small", "kept" .. i, false) end
    fullOk = pcall(makeSprite, "small", "one more", false)
  )");
  EXPECT_EQ(global("fullOk"), false);
}

// The budget and the once-per-file rule on their own, on a 100 by 100 screen.
TEST_F(ModchartBoundsTest, ImagesAreReadOncePerFileWithinAPixelBudget) {
  ModchartImages images(100, 100);
  const long budget = 100l * 100 * ModchartImages::kScreensOfPixels;
  std::vector<std::shared_ptr<FlxGraphic>> held;
  for (long i = 0; i < 2 * ModchartImages::kScreensOfPixels; ++i) {
    const fs::path path = folder_.songDir() / ("half" + std::to_string(i) + ".png");
    writeImage(path, 400, 200);  // fitted to 100 by 50, half a screen
    held.push_back(images.fitted(path.string()));
    EXPECT_EQ(held.back(), images.fitted(path.string())) << "decoded once";
  }
  EXPECT_EQ(images.pixelsKept(), budget);
  const fs::path whole = folder_.songDir() / "whole.png";
  writeImage(whole, 100, 100);
  EXPECT_THROW(images.fitted(whole.string()), LuaScriptError) << "the budget is full";
  held.pop_back();
  EXPECT_THROW(images.fitted(whole.string()), LuaScriptError) << "half a screen freed is not room enough";
  held.pop_back();
  EXPECT_NO_THROW(images.fitted(whole.string())) << "images no sprite shows make room";
  EXPECT_EQ(images.pixelsKept(), budget);

  const fs::path broken = folder_.songDir() / "broken.png";
  std::ofstream(broken) << "not an image";
  EXPECT_THROW(images.fitted(broken.string()), LuaScriptError);
  writeImage(broken, 10, 10);
  EXPECT_THROW(images.fitted(broken.string()), LuaScriptError) << "a file that failed is not read again";
}

// 140,000 tweens ran at once, each start scanning all the others.
TEST_F(ModchartBoundsTest, AScriptRunsALimitedNumberOfTweensAtOnce) {
  open("function done(id) finished = (finished or 0) + 1 end");
  const std::string burst = R"(
    started = 0
    for i = 1, 600 do
      local ok, e = pcall(tweenPos, "dad", 10, 10, 0.5, "done")
      if ok then started = started + 1 else refusal = e end
    end)";
  run(burst);
  EXPECT_EQ(global("started"), static_cast<double>(ModchartHost::kMaxTweens));
  EXPECT_NE(global("refusal").get<std::string>().find("tweens running already"), std::string::npos);
  TweenManager::global().update(1);
  EXPECT_EQ(global("finished"), static_cast<double>(ModchartHost::kMaxTweens));
  run(burst);
  EXPECT_EQ(global("started"), static_cast<double>(ModchartHost::kMaxTweens)) << "the ended ones freed their places";
}

// A 16 MB completion name copied into 60 tweens kept 1 GB.
TEST_F(ModchartBoundsTest, NamesPastTheLimitAreRefusedNotKept) {
  open("");
  const std::string limit = std::to_string(ModchartHost::kMaxNameBytes);
  run("atLimit = ('n'):rep(" + limit + ") past = ('n'):rep(" + limit + " + 1)");
  run(R"(
    tweenOk = pcall(tweenPos, "dad", 1, 1, 1, atLimit)
    tweenPast, tweenError = pcall(tweenPos, "dad", 1, 1, 1, past)
    spriteOk = pcall(makeSprite, "small", atLimit, false)
    spritePast = pcall(makeSprite, "small", past, false)
    imagePast = pcall(makeSprite, past, "image", false)
    idPast = pcall(setActorX, 5, ("0"):rep(4096) .. "4")
  )");
  EXPECT_EQ(global("tweenOk"), true);
  EXPECT_EQ(global("tweenPast"), false);
  EXPECT_NE(global("tweenError").get<std::string>().find("longer than " + limit + " bytes"), std::string::npos);
  EXPECT_EQ(global("spriteOk"), true);
  EXPECT_EQ(global("spritePast"), false);
  EXPECT_EQ(global("imagePast"), false);
  EXPECT_EQ(global("idPast"), false) << "an id no sprite can have names no receptor either";
  EXPECT_EQ(stage_->receptors[4]->x, 498.7);
}

// A table passed for a number wrote one trace line a call: 125 MB in 15 s.
TEST_F(ModchartBoundsTest, TraceLinesAScriptCausesAreLimitedAndTheDropSaidOnce) {
  open(R"(
    function update(e) for i = 1, 5000 do setActorX({}, "dad") end end
    function fails() error("boom") end
  )");
  ModchartBridge::callLua("update", {0.01});
  for (int i = 0; i < 2000; ++i) ModchartBridge::callLua("fails");
  const int typeLines = traced("lua type error");
  const int failLines = traced("fails prolly doesnt exist lol");
  EXPECT_GT(typeLines, 0);
  EXPECT_LE(typeLines + failLines, ModchartTraceLimit::kLinesPerSecond * 3) << "a second or two passed at most";
  EXPECT_LT(failLines, 2000);
  EXPECT_EQ(traced("trace lines a second; the lines past that are dropped"), 1);
  trace::write("Elsewhere.cpp", 1, "the game's own line");
  EXPECT_EQ(traced("the game's own line"), 1) << "outside the script's calls nothing is limited";
}

}  // namespace
