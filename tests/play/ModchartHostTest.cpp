// The script host on a real LuaJIT state against a small fake stage: globals, actor ids,
// argument rules, sprites, calls and failures, tweens, conversion and lifetimes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Conductor.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Error.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/tween/FlxTween.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "play/ModchartStage.h"
#include "play/FakeModchartStage.h"
#include "play/ModchartFixture.h"
#include "play/PlayState.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

using modchart_fixture::writeImage;

// Adds images of known sizes and a fixed tempo before a test opens its script. The folder and the
// closing of the state come from the base class.
class ModchartHostTest : public modchart_fixture::ModchartStateTest {
 protected:
  void SetUp() override {
    ModchartStateTest::SetUp();
    const fs::path data = folder_.songDir();
    writeImage(data / "huge.png", 2560, 1440);
    writeImage(data / "wide.png", 2560, 720);
    writeImage(data / "small.png", 640, 360);
    // Lies one level above the song folder, so "../outside" names a file that exists and a refusal
    // can't be put down to a missing image.
    writeImage(folder_.dir() / "assets" / "data" / "outside.png", 10, 10);
    // At 120 beats a minute a beat lasts 60000 / 120 = 500 ms and a step a quarter of that, 125
    // ms.
    Conductor::changeBPM(120);
  }
};

TEST_F(ModchartHostTest, StartSeesTheSetupGlobalsAsNumbersAndTheSongAsWritten) {
  // In Lua a number never equals a boolean, so comparing the flag with true also shows that flags
  // arrive as numbers.
  open(R"(
    function start(song)
      startSong = song
      kinds = type(strumLine1Visible) .. type(downscroll) .. type(showOnlyStrums)
      visibleIsTrue = strumLine1Visible == true
      seenCrochet = crochet
      seenHud = hudWidth .. "x" .. hudHeight
      seenStrum = defaultStrum5X .. "," .. defaultStrum5Y .. "," .. defaultStrum5Angle
    end)");
  EXPECT_EQ(global("startSong"), "Testsong") << "not lower-cased";
  EXPECT_EQ(global("kinds"), "numbernumbernumber");
  EXPECT_EQ(global("visibleIsTrue"), false);
  EXPECT_EQ(global("seenCrochet"), 125.0) << "the step length at 120 bpm";
  EXPECT_EQ(global("seenHud"), "1280x720");
  EXPECT_EQ(global("seenStrum"), "610,40,-1") << "floored";
  EXPECT_EQ(global("cameraZoom"), 1.05);
  EXPECT_EQ(global("bpm"), 120.0);
}

TEST_F(ModchartHostTest, ActorIdsResolveInOrderAndUnknownOnesNeverCrash) {
  open("");
  // The sprite called "dad" collides with a character on purpose: the table below expects "dad" to
  // give the character still, while "clouds", which has no such rival, gives the script's sprite.
  run(R"(makeSprite("small", "dad", false) makeSprite("small", "clouds", false))");
  ModchartHost& host = *ModchartBridge::host();
  // Built after the sprites are made, since the expected pointer for "clouds" is read from
  // luaSprites here.
  const std::vector<std::pair<std::optional<std::string>, std::shared_ptr<FlxSprite>>> table = {
      {"boyfriend", stage_->characters["boyfriend"]},
      {"dad", stage_->characters["dad"]},
      {"girlfriend", stage_->characters["girlfriend"]},
      {"clouds", PlayState::luaSprites["clouds"]},
      {"4", stage_->receptors[4]},
      {"0", stage_->receptors[0]},
      {"9", nullptr},
      {"-1", nullptr},
      {"", nullptr},
      {"abc", nullptr},
      {std::nullopt, nullptr}};
  for (const auto& [id, expected] : table) EXPECT_EQ(host.getActorByName(id), expected) << id.value_or("nil");
  // Each pcall turns a raised error into false, so one chunk can try several bad ids without run()
  // itself failing.
  run(R"(
    okNumber = pcall(setActorX, 7, 4)
    ok9, e9 = pcall(setActorX, 7, "9")
    okEmpty = pcall(getActorX, "")
    okNote = pcall(getRenderedNoteX, 3)
  )");
  EXPECT_EQ(global("okNumber"), true);
  EXPECT_EQ(stage_->receptors[4]->x, 7) << "a number id names the receptor";
  EXPECT_EQ(global("ok9"), false);
  EXPECT_NE(global("e9").get<std::string>().find("no actor named \"9\""), std::string::npos);
  EXPECT_EQ(global("okEmpty"), false);
  EXPECT_EQ(global("okNote"), false) << "past the last note on screen";
}

TEST_F(ModchartHostTest, WholeNumberParametersAreCutTowardZero) {
  open("");
  // The negative values tell cutting from flooring: -1.5 must become -1 and -3.9 become -3, where
  // a floor would give -2 and -4. The last call passes six arguments, one over the limit.
  run(R"(
    setCamZoom(1.5) gameZoom = getCameraX() setHudZoom(2.7)
    setActorAlpha(0.5, "dad")
    setRenderedNoteAlpha(0.5, 1)
    setActorX(-1.5, "boyfriend") setActorY(10.9, "boyfriend") setActorAngle(45.9, "boyfriend")
    setHudPosition(3.9, -3.9)
    tooMany, err = pcall(setActorX, 1, "dad", 3, 4, 5, 6)
  )");
  EXPECT_EQ(stage_->game->zoom, 1);
  EXPECT_EQ(stage_->hud->zoom, 2);
  EXPECT_EQ(stage_->characters["dad"]->alpha(), 0);
  EXPECT_EQ(stage_->notes[1]->alpha(), 0.5) << "a note's alpha keeps its fraction";
  EXPECT_EQ(stage_->characters["boyfriend"]->x, -1);
  EXPECT_EQ(stage_->characters["boyfriend"]->y, 10);
  EXPECT_EQ(stage_->characters["boyfriend"]->angle, 45);
  EXPECT_EQ(stage_->hud->x, 3);
  EXPECT_EQ(stage_->hud->y, -3);
  EXPECT_EQ(global("tooMany"), false);
  EXPECT_NE(global("err").get<std::string>().find("> 5 arguments is not supported"), std::string::npos);
  // 0.9 is cut to 0 before it reaches the camera, and a zoom of 0 selects the default one instead
  // of shrinking the picture to nothing.
  run("setCamZoom(0.9)");
  EXPECT_EQ(stage_->game->zoom, FlxCamera::defaultZoom) << "0 is the default zoom";
}

TEST_F(ModchartHostTest, MakeSpriteFitsTheScreenAndTakesOnlyNamesInTheSongFolder) {
  open("");
  struct Case {
    const char* image;
    int width, height;
  };
  // Images are only shrunk, and both sides by the same factor. The wide one already fits in height
  // at 720, but its width needs a factor of 1280 / 2560 = 0.5, so it ends at 1280x360. The small
  // one keeps its size.
  for (const Case& c : {Case{"huge", 1280, 720}, Case{"wide", 1280, 360}, Case{"small", 640, 360}}) {
    run(std::string("made = makeSprite(\"") + c.image + "\", \"" + c.image + "\", false)");
    EXPECT_EQ(global("made"), c.image);
    const auto graphic = PlayState::luaSprites[c.image]->graphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->width(), c.width) << c.image;
    EXPECT_EQ(graphic->height(), c.height) << c.image;
  }
  // A song folder may carry a link named like an image that leads out of the data folder.
  writeImage(folder_.dir() / "secret.png", 10, 10);
  // The name "linked" has no separator or dots, so checking the text of the name can't catch it;
  // the refusal has to come from where the link leads.
  fs::create_symlink(folder_.dir() / "secret.png", folder_.dir() / "assets" / "data" / "testsong" / "linked.png");
  for (const char* bad : {"../outside", "..", "/etc/passwd", "a/b", "a\\b", "missing", "linked"}) {
    run(std::string("okBad = pcall(makeSprite, \"") + bad + "\", \"bad\", false)");
    EXPECT_EQ(global("okBad"), false) << bad;
  }
  EXPECT_FALSE(PlayState::luaSprites.count("bad"));
  run(R"(makeSprite("small", "behind", true))");
  const auto& m = stage_->members;
  // Gives a sprite's position in the member list. A sprite that is absent gives the list's size,
  // so a "behind" that was never added fails the comparisons below.
  const auto at = [&](const std::shared_ptr<FlxSprite>& s) { return std::find(m.begin(), m.end(), s) - m.begin(); };
  for (const char* name : {"girlfriend", "boyfriend", "dad"})
    EXPECT_LT(at(PlayState::luaSprites["behind"]), at(stage_->characters[name])) << name;
}

TEST_F(ModchartHostTest, ScalingUsesTheHitBoxSoRepeatsDoNotCompound) {
  open("");
  // Every accepted call is made twice: if the second one worked from the already doubled size, the
  // scale would come out as 4 and not 2.
  run(R"(
    setActorScale(2, "boyfriend") setActorScale(2, "boyfriend")
    setRenderedNoteScale(2, 0) setRenderedNoteScale(2, 0)
    setActorScale(0, "dad") setActorScale(0.001, "girlfriend")
  )");
  EXPECT_DOUBLE_EQ(stage_->characters["boyfriend"]->scale.x, 2);
  EXPECT_DOUBLE_EQ(stage_->notes[0]->scale.x, 2);
  EXPECT_DOUBLE_EQ(stage_->characters["dad"]->scale.x, 1) << "a size below 1 is ignored";
  EXPECT_DOUBLE_EQ(stage_->characters["girlfriend"]->scale.x, 1);
}

// Found by fuzzing: these numbers have no int form, and converting them was undefined.
TEST_F(ModchartHostTest, ScalesAndNoteIndicesPastAnyWholeNumberAreIgnoredOrRefused) {
  open("");
  // Whole-number arguments take NaN and the infinities as 0, so those name note 0.
  const std::vector<std::pair<const char*, bool>> numbers = {
      {"1e300", false}, {"-1e300", false}, {"2^31", false}, {"1/0", true}, {"-1/0", true}, {"0/0", true}};
  // The same value goes through two rules. As a scale it is ignored whenever it is not usable,
  // infinities and NaN included; as a note index it is first made whole, so 1/0 becomes note 0 and
  // is accepted, while 2^31 is one past the largest 32-bit int and is refused.
  for (const auto& [huge, namesNoteZero] : numbers) {
    const std::string n = std::string("(") + huge + ")";
    run("setActorScale(" + n + ", 'boyfriend') setRenderedNoteScale(" + n + ", 1)");
    // The sprites are shared by all rounds, so a single scale that got through would also show in
    // the rounds after it.
    EXPECT_DOUBLE_EQ(stage_->characters["boyfriend"]->scale.x, 1) << huge;
    EXPECT_DOUBLE_EQ(stage_->notes[1]->scale.x, 1) << huge;
    run("okNote = pcall(getRenderedNoteX, " + n + ") okPos = pcall(setRenderedNotePos, 1, 2, " + n + ")");
    EXPECT_EQ(global("okNote"), namesNoteZero) << huge;
    EXPECT_EQ(global("okPos"), namesNoteZero) << huge;
  }
  run("x = getRenderedNoteX(2.9)");
  EXPECT_EQ(global("x"), stage_->notes[2]->x) << "an index is cut toward zero";
}

TEST_F(ModchartHostTest, DestroySpriteTakesItOffButKeepsTheName) {
  open("");
  // The second destroySprite still returns true because the name stays known after the first; only
  // a name that was never made gives false. For the same reason setActorX still finds the sprite
  // although it is off the stage.
  run(R"(
    makeSprite("small", "s", false)
    first = destroySprite("s") second = destroySprite("s") never = destroySprite("nothing")
    setActorX(33, "s")
  )");
  EXPECT_EQ(global("first"), true);
  EXPECT_EQ(global("second"), true);
  EXPECT_EQ(global("never"), false);
  const auto sprite = PlayState::luaSprites["s"];
  EXPECT_EQ(std::count(stage_->members.begin(), stage_->members.end(), sprite), 0);
  EXPECT_EQ(sprite->x, 33);
}

TEST_F(ModchartHostTest, FailedCallsAreTracedAndLeaveTheStateUsable) {
  open(R"(
    count = 0
    function update(e) count = count + 1 error("boom") end
    function fine() count = count + 10 end
    function answers() return "a text" end
    function start(song) end
  )");
  // A returned text is not a failure, and a name with no function behind it is. The repeated
  // "update" checks that a call which raised an error is tried again.
  const std::vector<std::pair<std::string, bool>> calls = {{"update", true}, {"missing", true}, {"fine", false},
                                                           {"answers", false}, {"update", true}};
  for (const auto& [name, fails] : calls) {
    // Counted afresh before each call, since "update" fails twice and its earlier line is still in
    // the list.
    const int before = traced(name + " prolly doesnt exist lol");
    const Dynamic status = ModchartBridge::callLua(name, {0.016});
    EXPECT_EQ(status != 0, fails) << name;
    EXPECT_EQ(traced(name + " prolly doesnt exist lol"), before + (fails ? 1 : 0)) << name;
  }
  // Two failing updates add 1 each and fine() adds 10: 1 + 10 + 1 = 12.
  EXPECT_EQ(global("count"), 12.0) << "effects before an error stay";
}

TEST_F(ModchartHostTest, AScriptThatCannotLoadOrRaisesIsACompileError) {
  // The image in the third script exists, and the same kind of call works through run() once the
  // state is open, so what fails is making a sprite while the file is still loading.
  for (const char* script : {"function start( end", "error('at load')", "makeSprite('small', 'x', false)"}) {
    try {
      open(script);
      ADD_FAILURE() << script << " opened";
    } catch (const EngineError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("COMPILE ERROR\n", 0), 0u) << e.what();
    }
    // A failed open must leave no half-open state behind, or the next round would start with it.
    EXPECT_FALSE(ModchartBridge::active());
    EXPECT_EQ(PlayState::lua, nullptr);
  }
}

TEST_F(ModchartHostTest, TweensEndOnTheirRulesAndCallBackWithTheirArgument) {
  open(R"(
    calls = {}
    function done(id) calls[#calls + 1] = id end
  )");
  // Fractions are treated differently per function: tweenPosXAngle cuts its position, 100.7 to
  // 100, but keeps the angle 45.5, while tweenAngle cuts the same 45.5 to 45. The fade with an
  // empty callback name and the tween on the unknown actor "9" must add nothing to the list of
  // calls.
  run(R"(
    tweenPosXAngle(4, 100.7, 45.5, 0.1, "done")
    tweenAngle("boyfriend", 45.5, 0.1, "done")
    tweenFadeOut("dad", 0.5, 0.1, "")
    tweenFadeIn("girlfriend", 0.5, 0.1, "done")
    tweenPos(2, 10.5, 20.5, 0.1, "done")
    tweenHudZoom(2, 0.1, "done")
    tweenCameraPos(5.5, 6.5, 0.1, "done")
    okNoActor = pcall(tweenPos, "9", 1, 1, 0.1, "done")
  )");
  // The two steps add up to 0.15 s, past the 0.1 s that each tween lasts.
  TweenManager::global().update(0.05);
  TweenManager::global().update(0.1);
  EXPECT_EQ(stage_->receptors[4]->x, 100);
  EXPECT_EQ(stage_->receptors[4]->angle, 45.5);
  EXPECT_EQ(stage_->characters["boyfriend"]->angle, 45);
  EXPECT_EQ(stage_->characters["dad"]->alpha(), 0);
  EXPECT_EQ(stage_->characters["girlfriend"]->alpha(), 0) << "0.5 is cut to 0";
  EXPECT_EQ(stage_->receptors[2]->x, 10);
  EXPECT_EQ(stage_->hud->zoom, 2);
  EXPECT_EQ(stage_->game->x, 5);
  EXPECT_EQ(global("okNoActor"), false);
  // Callbacks come in the order the tweens were started. Actor ids given as numbers arrive as
  // text, and the HUD zoom reports "camera" just as the camera move does.
  EXPECT_EQ(global("calls"), Dynamic::parse(R"(["4","boyfriend","girlfriend","2","camera","camera"])"));
}

// A NaN or infinite time or target wrote NaN every frame and never ended: the actor vanished.
TEST_F(ModchartHostTest, TweensWithANonFiniteTimeOrTargetAreIgnored) {
  open("calls = 0 function done(id) calls = calls + 1 end");
  run(R"(
    local nan, inf = 0 / 0, 1 / 0
    tweenAngle("boyfriend", 45, nan, "done")
    tweenAngle("dad", 45, inf, "done")
    tweenPosXAngle(4, 10, nan, 0.1, "done")
    tweenPosYAngle(5, 10, -inf, 0.1, "done")
    tweenCameraZoom(nan, 0.1, "done")
    tweenHudAngle(inf, 0.1, "done")
    tweenCameraAngle(5, -inf, "done")
    tweenFadeIn("girlfriend", 1, nan, "done")
  )");
  // Taken after the calls but before any update, so these are the untouched values. The position
  // target of 10 is finite, yet x must stay as well: one bad target drops the whole tween.
  const double angle4 = stage_->receptors[4]->angle, x4 = stage_->receptors[4]->x;
  const double y5 = stage_->receptors[5]->y, zoom = stage_->game->zoom;
  // Ten frames of 0.1 s are a full second, ten times the longest finite duration above, so a tween
  // that had been accepted would have moved its target and called back.
  for (int frame = 0; frame < 10; ++frame) TweenManager::global().update(0.1);
  EXPECT_EQ(stage_->characters["boyfriend"]->angle, 0);
  EXPECT_EQ(stage_->characters["dad"]->angle, 0);
  EXPECT_EQ(stage_->receptors[4]->angle, angle4);
  EXPECT_EQ(stage_->receptors[4]->x, x4);
  EXPECT_EQ(stage_->receptors[5]->y, y5);
  EXPECT_EQ(stage_->game->zoom, zoom);
  EXPECT_EQ(stage_->hud->angle, 0);
  EXPECT_EQ(stage_->game->angle, 0);
  EXPECT_EQ(stage_->characters["girlfriend"]->alpha(), 1);
  EXPECT_EQ(global("calls"), 0.0) << "an ignored tween never completes";
}

TEST_F(ModchartHostTest, NothingCallsAStateClosedMidTween) {
  open("function done(id) reached = true end");
  int calls = 0;
  // The counter lives in the test and not in the script, so it can still be read once the state is
  // gone.
  lua().registerFunction("count", [&calls](const LuaState::Arguments&) -> Dynamic {
    ++calls;
    return nullptr;
  });
  // Replaces the script's own done(), so a completed tween would now raise the counter.
  run(R"(function done(id) count() end
         tweenPos("dad", 100, 100, 0.5, "done") tweenCameraZoom(3, 0.5, "done")
         makeSprite("small", "s", false))");
  // Holds its own share of the sprite, since the stage was handed to the bridge and can't be
  // relied on after the close.
  auto dad = stage_->characters["dad"];
  TweenManager::global().update(0.2);
  // The address of a local serves as an owner that is not this fixture, which is the one open()
  // passed. Closing works only for a matching owner.
  ModchartBridge::closeStateOwnedBy(&calls);
  EXPECT_TRUE(ModchartBridge::active()) << "another screen's close leaves it alone";
  ModchartBridge::closeStateOwnedBy(this);
  EXPECT_FALSE(ModchartBridge::active());
  EXPECT_TRUE(PlayState::luaSprites.empty());
  const double stoppedAt = dad->x;
  // 0.2 s have run, so another full second would carry both 0.5 s tweens past their end if they
  // were still there.
  TweenManager::global().update(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(dad->x, stoppedAt) << "its tweens go with it";
}

TEST_F(ModchartHostTest, ANewStateClosesTheOldOneFirst) {
  open("function done(id) end");
  int oldCalls = 0;
  lua().registerFunction("count", [&oldCalls](const LuaState::Arguments&) -> Dynamic {
    ++oldCalls;
    return nullptr;
  });
  run(R"(function done(id) count() end tweenPos("dad", 1, 1, 0.5, "done") makeSprite("small", "old", false))");
  // Opened with no close before it: the old state's tweens and sprites have to go as part of
  // opening the new one.
  open("function done(id) end");
  EXPECT_FALSE(PlayState::luaSprites.count("old"));
  TweenManager::global().update(1);
  EXPECT_EQ(oldCalls, 0);
}

TEST(ModchartConvert, ConvertsOnlyTextsByType) {
  struct Case {
    Dynamic value;
    std::string type;
    Dynamic expected;
  };
  // Number texts are read as far as they make sense: "12abc" gives 12 and "2.5e1x" gives 25, while
  // "0x1F" is hexadecimal, 16 + 15 = 31. A text with no number is null as an "int" but 0 as a part
  // of an "arrayint". Only the exact text "true" is true, and a value that is not a text, such as
  // 5.0, passes through whatever the type.
  const std::vector<Case> cases = {
      {"0x1F", "int", 31},       {"12abc", "int", 12},
      {"abc", "int", nullptr},   {"-7", "int", -7},
      {"0xZZ", "int", nullptr},  {"1,2,x", "arrayint", Dynamic::parse("[1,2,0]")},
      {"1,2,3", "arraystring", Dynamic::parse(R"(["1","2","3"])")},
      {"1.5,x", "arrayfloat", Dynamic::parse("[1.5]")},
      {"TRUE", "bool", false},   {"true", "bool", true},
      {"1", "bool", false},      {5.0, "bool", 5.0},
      {"7", "", "7"},            {"90", "float", 90.0},
      {"2.5e1x", "float", 25.0}, {"word", "other", "word"}};
  for (const auto& c : cases) {
    const Dynamic got = ModchartBridge::convert(c.value, c.type);
    // NaN never equals itself, so this case is checked part by part and its expected value in the
    // table is not used.
    if (c.type == "arrayfloat") {
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0], 1.5);
      EXPECT_TRUE(std::isnan(got[1].get<double>())) << "a part with no number is not-a-number";
    } else {
      EXPECT_EQ(got, c.expected) << c.value << " as " << c.type;
    }
  }
  EXPECT_TRUE(std::isnan(ModchartBridge::convert("abc", "float").get<double>()));
}

TEST(ModchartConvert, ReadBacksOfFlagsAndOffsets) {
  // The numbers fit a cut toward zero followed by a test against 0: 0.5 becomes 0 and is false,
  // -2.0 stays nonzero and is true. Among the texts "true" counts and "1" does not.
  const std::vector<std::pair<Dynamic, bool>> flags = {
      {true, true}, {"true", true}, {0.5, false}, {1.0, true}, {-2.0, true}, {nullptr, false}, {"1", false}};
  for (const auto& [value, expected] : flags) EXPECT_EQ(ModchartBridge::readBool(value), expected) << value;
  EXPECT_EQ(std::trunc(ModchartBridge::readFloat(30.9)), 30);
  EXPECT_EQ(std::trunc(ModchartBridge::readFloat(-30.9)), -30);
  EXPECT_EQ(ModchartBridge::readFloat("90"), 90);
  // The same text gives NaN from convert() as a "float"; here it must give 0.
  EXPECT_EQ(ModchartBridge::readFloat("abc"), 0) << "never a NaN camera angle";
}

}  // namespace
