// The option items: labels from the save record, value steps and their read-outs, and the
// side effects that the rest of the game reads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/Main.h"
#include "engine/core/Dynamic.h"
#include "options/AccuracyDOption.h"
#include "options/AccuracyOption.h"
#include "options/DFJKOption.h"
#include "options/DownscrollOption.h"
#include "options/FPSCapOption.h"
#include "options/FPSOption.h"
#include "options/Judgement.h"
#include "options/NPSDisplayOption.h"
#include "options/OptionsFixture.h"
#include "options/RainbowFPSOption.h"
#include "options/ScrollSpeedOption.h"
#include "options/SongPositionOption.h"
#include "options/WatermarkOption.h"
#include "support/GameHarness.h"

namespace {

using optionstest::SaveFixture;
using OptionItems = SaveFixture;

// Steps the count from inside, at the ends of and outside the range 1 to 20, and checks the saved
// value, the Conductor's copy and the read-out together. A step is refused when it would lead away
// from the range or out of it.
TEST_F(OptionItems, SafeFramesStepWithinOneToTwentyOrTowardItAndListTheThresholds) {
  struct Case {
    int frames;
    bool right;
    bool accepted;
    int after;
    std::string numbers;  // SIK GD BD SHT TOTAL after an accepted step
  };
  // TOTAL is the count in whole milliseconds at 60 frames a second, and the other figures are 45,
  // 90, 135 and 155 scaled by TOTAL / 166 and rounded. For 11 frames, 11 * 1000 / 60 gives 183,
  // and 45 * 183 / 166 = 49.6 reads as 50. The rows with 2147483647 hold the largest int, where
  // adding one before checking the range would overflow.
  const Case cases[] = {
      {1, false, false, 1, ""},
      {1, true, true, 2, "SIK: 9ms GD: 18ms BD: 27ms SHT: 31ms TOTAL: 33ms"},
      {10, true, true, 11, "SIK: 50ms GD: 99ms BD: 149ms SHT: 171ms TOTAL: 183ms"},
      {11, false, true, 10, "SIK: 45ms GD: 90ms BD: 135ms SHT: 155ms TOTAL: 166ms"},
      {2, false, true, 1, "SIK: 4ms GD: 9ms BD: 13ms SHT: 15ms TOTAL: 16ms"},
      {20, true, false, 20, ""},
      {19, true, true, 20, "SIK: 90ms GD: 181ms BD: 271ms SHT: 311ms TOTAL: 333ms"},
      // A count saved outside the range: the step toward it lands on its nearer end.
      {25, false, true, 20, "SIK: 90ms GD: 181ms BD: 271ms SHT: 311ms TOTAL: 333ms"},
      {25, true, false, 25, ""},
      {0, true, true, 1, "SIK: 4ms GD: 9ms BD: 13ms SHT: 15ms TOTAL: 16ms"},
      {0, false, false, 0, ""},
      {-40, true, true, 1, "SIK: 4ms GD: 9ms BD: 13ms SHT: 15ms TOTAL: 16ms"},
      {2147483647, true, false, 2147483647, ""},
      {2147483647, false, true, 20, "SIK: 90ms GD: 181ms BD: 271ms SHT: 311ms TOTAL: 333ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + (c.right ? " right" : " left"));
    FlxG::save.set(SaveData::frames, c.frames);
    // Brings the Conductor in line with the count just saved. A refused step changes nothing, so
    // without this the check of Conductor::safeFrames would see the count left by the previous
    // row.
    Conductor::recalculateTimings();
    auto item = Option::make<Judgement>("Customize your Hit Timings (LEFT or RIGHT)");
    // A marker text, so that a refused step which still wrote the read-out would show.
    OptionsMenu::setBottomLine("untouched");
    EXPECT_EQ(c.right ? item->right() : item->left(), c.accepted);
    EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::frames)), c.after);
    EXPECT_EQ(Conductor::safeFrames, c.after);
    if (!c.accepted) {
      EXPECT_EQ(bottomLine(), "untouched") << "a refused step leaves the read-out";
      continue;
    }
    EXPECT_EQ(bottomLine(), "Current Safe Frames: " + std::to_string(c.after) +
                                " - Description - Customize your Hit Timings (LEFT or RIGHT) - " + c.numbers);
  }
}

// Steps of 10 within 60 to 285, cut off at the ends: 280 goes to 285, not 290. Unlike the hit
// timings, a cap outside the range is brought to the nearer end by a step in either direction, so
// 290 stepped right becomes 285 and counts as accepted. Only a cap already at the end it is pushed
// against is refused.
TEST_F(OptionItems, FrameRateCapStaysInTheRangeTheNextStartKeeps) {
  struct Case {
    int saved;
    bool right;
    bool accepted;
    int after;
  };
  const Case cases[] = {
      {60, false, false, 60}, {70, false, true, 60},  {50, false, true, 60},  {120, true, true, 130},
      {280, true, true, 285}, {285, true, false, 285}, {290, true, true, 285}, {300, false, true, 285},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.saved) + (c.right ? " right" : " left"));
    FlxG::save.set(SaveData::fpsCap, c.saved);
    auto item = Option::make<FPSCapOption>("Cap your FPS");
    EXPECT_EQ(c.right ? item->right() : item->left(), c.accepted);
    EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::fpsCap)), c.after);
    if (c.accepted) {
      EXPECT_EQ(Main::getFPSCap(), c.after) << "applied to the stage at once";
      EXPECT_EQ(bottomLine(), "Current FPS Cap: " + std::to_string(c.after) + " - Description - Cap your FPS");
    }
    // The start-up code may correct a saved cap, so each result, refused steps included, has to
    // come through it unchanged. A range here that differed from the one at start-up would fail
    // this check.
    restart();
    EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::fpsCap)), c.after) << "kept by the next start";
  }
}

// Both ends answer true even though the value stays where it is, unlike the items that refuse a
// step.
TEST_F(OptionItems, ScrollSpeedStaysWithinOneToTenAndReturnsToExactlyOne) {
  auto item = Option::make<ScrollSpeedOption>("speed");
  FlxG::save.set(SaveData::scrollSpeed, 1);
  EXPECT_TRUE(item->left());
  EXPECT_EQ(dyn::toFloat(FlxG::save.get(SaveData::scrollSpeed)), 1);
  EXPECT_EQ(bottomLine(), "Current Scroll Speed: 1 - Description - speed");
  for (int i = 0; i < 3; ++i) item->right();
  EXPECT_EQ(bottomLine(), "Current Scroll Speed: 1.3 - Description - speed");
  // The way back must hit 1 exactly. Tenths have no exact binary form, and plain sums drift (1.1 +
  // 0.1 gives 1.2000000000000002), so a speed that ended a hair off 1 would no longer count as the
  // chart's own.
  for (int i = 0; i < 3; ++i) item->left();
  EXPECT_EQ(dyn::toFloat(FlxG::save.get(SaveData::scrollSpeed)), 1) << "1 means the chart's own speed";
  FlxG::save.set(SaveData::scrollSpeed, 10);
  EXPECT_TRUE(item->right());
  EXPECT_EQ(dyn::toFloat(FlxG::save.get(SaveData::scrollSpeed)), 10);
}

TEST_F(OptionItems, TogglesLabelTheirFlagAndAMissingFlagReadsOff) {
  using Make = std::function<std::shared_ptr<Option>()>;
  // Holds a maker instead of an item, so that a new item is built for each saved state, after the
  // record has been set.
  struct Case {
    const char* key;
    Make make;
    std::string on, off;
  };
  Controls& keys = *PlayerSettings::player1->controls;
  const std::vector<Case> cases = {
      {SaveData::dfjk, [&] { return Option::make<DFJKOption>(keys); }, "DFJK", "WASD"},
      {SaveData::songPosition, [] { return Option::make<SongPositionOption>("d"); }, "Song Position on",
       "Song Position off"},
      {SaveData::downscroll, [] { return Option::make<DownscrollOption>("d"); }, "Downscroll", "Upscroll"},
      {SaveData::fpsRain, [] { return Option::make<RainbowFPSOption>("d"); }, "FPS Rainbow on", "FPS Rainbow off"},
      {SaveData::accuracyDisplay, [] { return Option::make<AccuracyOption>("d"); }, "Accuracy on", "Accuracy off"},
      {SaveData::npsDisplay, [] { return Option::make<NPSDisplayOption>("d"); }, "NPS Display on",
       "NPS Display off"},
      {SaveData::fps, [] { return Option::make<FPSOption>("d"); }, "FPS Counter on", "FPS Counter off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The empty optional stands for a key that is absent from the record, which is not the same as
    // a stored false. It must still read as off and turn into true when pressed.
    for (std::optional<bool> saved : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
      if (saved) FlxG::save.set(c.key, *saved);
      else FlxG::save.data().erase(c.key);
      auto item = c.make();
      const bool on = saved.value_or(false);
      EXPECT_EQ(item->getDisplay(), on ? c.on : c.off);
      EXPECT_TRUE(item->press());
      EXPECT_EQ(FlxG::save.get(c.key), Dynamic(!on)) << "flipped; a missing flag becomes true";
      EXPECT_EQ(item->getDisplay(), on ? c.off : c.on);
    }
  }
}

// Only 0 reads as Accurate, and only 1 is turned into 0. From 5 or from null the press stores 1,
// so the label stays Complex and it takes a second press to reach Accurate.
TEST_F(OptionItems, AccuracyModeTurnsOneIntoZeroAndAnythingElseIntoOne) {
  struct Case {
    Dynamic saved;
    std::string before;
    int after;
    std::string label;
  };
  const Case cases[] = {{1, "Complex", 0, "Accurate"},
                        {0, "Accurate", 1, "Complex"},
                        {5, "Complex", 1, "Complex"},
                        {Dynamic(), "Complex", 1, "Complex"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved.dump());
    FlxG::save.set(SaveData::accuracyMod, c.saved);
    auto item = Option::make<AccuracyDOption>("d");
    EXPECT_EQ(item->getDisplay(), "Accuracy Mode: " + c.before);
    EXPECT_TRUE(item->press());
    EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::accuracyMod), -1), c.after);
    EXPECT_EQ(item->getDisplay(), "Accuracy Mode: " + c.label);
  }
}

// The flag starts as false, so the first press makes it true and selects Solo, and the second goes
// back to Duo. The scheme is read from the live controls after each press, without a restart
// between them.
TEST_F(OptionItems, KeyLayoutRebindsPlayerOneAtOnce) {
  Controls& keys = *PlayerSettings::player1->controls;
  FlxG::save.set(SaveData::dfjk, false);
  auto item = Option::make<DFJKOption>(keys);
  EXPECT_EQ(item->getDescription(), "");
  item->press();
  EXPECT_EQ(keys.keyboardScheme, KeyboardScheme::Solo());
  item->press();
  EXPECT_EQ(keys.keyboardScheme, KeyboardScheme::Duo(true));
  // The player's controls are shared by the tests, so the scheme is put back for those that
  // follow.
  PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Solo(), true);
}

TEST_F(OptionItems, WatermarksShowAndFlipWhatTheGameUsesNotTheSaveKey) {
  // The flag in use and the saved one are set to disagree, so the label shows which of them the
  // item reads.
  Main::watermarks = true;
  FlxG::save.set(SaveData::watermark, false);
  auto item = Option::make<WatermarkOption>("d");
  EXPECT_EQ(item->getDisplay(), "Watermarks on");
  item->press();
  EXPECT_FALSE(Main::watermarks);
  EXPECT_EQ(FlxG::save.get(SaveData::watermark), Dynamic(false));
  EXPECT_EQ(item->getDisplay(), "Watermarks off");
  // A static flag outlives the test, so it is set to true again.
  Main::watermarks = true;
}

// Each press is made on a new item, so the on or off state has to live in the save record and not
// in the item itself.
TEST_F(OptionItems, CounterItemsReachTheGameRootsCounter) {
  ensureSdlForTests();
  Main& root = Main::main(nullptr);
  ASSERT_NE(root.fpsCounter, nullptr);
  // The record and the counter start out in agreement, both off, so the first press has to show
  // the counter and the second has to hide it.
  FlxG::save.set(SaveData::fps, false);
  root.fpsCounter->visible = false;
  Option::make<FPSOption>("d")->press();
  EXPECT_TRUE(root.fpsCounter->visible);
  Option::make<FPSOption>("d")->press();
  EXPECT_FALSE(root.fpsCounter->visible);
  // Green is set first so that the white found afterwards can only come from the press.
  root.fpsCounter->setColor(0xFF00FF00);
  Option::make<RainbowFPSOption>("d")->press();
  EXPECT_EQ(root.fpsCounter->color(), 0xFFFFFFFFu) << "leaving or entering the rainbow starts from white";
  // Ends the root that this test brought up.
  Main::shutdown();
}

}  // namespace
