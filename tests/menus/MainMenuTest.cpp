/*
 * Drives the main menu with key taps and checks the selection, the sounds and the screen that
 * follows. Tests start a fresh menu through the fixture, tap keys, then read the menu's fields or
 * the current state. Options that open a web page go through a launcher that records the address
 * instead. Watermarks, the launcher and the saved key layout live outside the menu, so they are
 * set before it is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Controls.h"
#include "core/Main.h"
#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "engine/app/PageOpener.h"
#include "engine/display/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/TitleState.h"

namespace {

using namespace menutest;
using K = FlxKey;

class MainMenuTest : public MenuTest {
 protected:
  void TearDown() override {
    // The old value was read when the fixture was constructed, before the test body could change
    // it, so it is right even after a failed assertion.
    Main::watermarks = watermarksBefore_;
    // The recording launcher holds a pointer to this fixture, so it has to go before the fixture
    // does.
    PageOpener::setLauncher(nullptr);
    MenuTest::TearDown();
  }
  std::vector<std::string> opened;
  const bool watermarksBefore_ = Main::watermarks;
  void recordPages() {
    PageOpener::setLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
};

TEST_F(MainMenuTest, SelectionWrapsBothWaysWithTheScrollSound) {
  MainMenuState& menu = start<MainMenuState>();
  EXPECT_EQ(menu.curSelected, 0);
  // The list has four entries, 0 to 3, so up from 0 wraps to 3 and down from 3 wraps to 0.
  tap({K::UP});
  EXPECT_EQ(menu.curSelected, 3) << "up from story mode selects options";
  EXPECT_EQ(menu.menuItems->members[3]->animation.name(), "selected");
  EXPECT_EQ(menu.menuItems->members[0]->animation.name(), "idle");
  tap({K::DOWN});
  EXPECT_EQ(menu.curSelected, 0) << "down from options selects story mode";
  EXPECT_EQ(soundsNamed("scrollMenu"), 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(menu.menuItems->members[i]->y, 60 + 160.0 * i);
}

TEST_F(MainMenuTest, VersionLineNamesTheEngineOnlyWithWatermarks) {
  struct Case {
    bool watermarks;
    const char* line;
  };
  for (const Case& c : {Case{true, "0.2.7.1 Zorbit - 0.2.7.1 Tyvo Engine"}, Case{false, "0.2.7.1"}}) {
    SCOPED_TRACE(c.watermarks ? "watermarks on" : "watermarks off");
    Main::watermarks = c.watermarks;
    MainMenuState& menu = start<MainMenuState>();
    EXPECT_EQ(menu.versionShit->text(), c.line);
    harness.reset();
  }
}

TEST_F(MainMenuTest, DonateOpensThePageOnceAndTheMenuStaysLive) {
  recordPages();
  MainMenuState& menu = start<MainMenuState>();
  tap({K::DOWN});
  tap({K::DOWN});
  ASSERT_EQ(menu.optionShit[menu.curSelected], "donate");
  tap({K::ENTER});
  EXPECT_EQ(opened, std::vector<std::string>{MainMenuState::donationPage});
  EXPECT_EQ(soundsNamed("confirmMenu"), 0);
  EXPECT_FALSE(menu.selectedSomethin);
  tap({K::DOWN});
  EXPECT_EQ(menu.curSelected, 3) << "still usable";
  // Longer than the one second a real choice takes to switch, so a delayed switch would show up
  // here.
  seconds(1.5);
  EXPECT_FALSE(harness->game().switchPending());
}

TEST_F(MainMenuTest, AChoiceLocksTheMenuThenOpensTheChosenScreen) {
  MainMenuState& menu = start<MainMenuState>();
  tap({K::DOWN});
  // Read before the tap, so the two frames of the tap count towards the measured second; the
  // margin of 0.05 is 6 frames.
  const double chosenAt = clock->seconds();
  tap({K::ENTER});
  ASSERT_TRUE(menu.selectedSomethin);
  EXPECT_EQ(soundsNamed("confirmMenu"), 1);
  // These keys would move, leave or confirm again on a live menu; the selection and the sound
  // count prove they were dropped.
  tap({K::UP});
  tap({K::ESCAPE});
  tap({K::ENTER});
  EXPECT_EQ(menu.curSelected, 1);
  EXPECT_EQ(soundsNamed("confirmMenu"), 1);
  EXPECT_FALSE(harness->game().switchPending()) << "back does nothing once a choice is made";
  EXPECT_LT(menu.menuItems->members[0]->alpha(), 1.0) << "the other items fade";
  EXPECT_TRUE(untilSwitch(2));
  EXPECT_NEAR(clock->seconds() - chosenAt, 1.0, 0.05) << "the chosen item flickers for a second";
  EXPECT_NE(dynamic_cast<FreeplayState*>(FlxG::state().get()), nullptr);
}

TEST_F(MainMenuTest, BackCreatesANewTitle) {
  start<MainMenuState>();
  tap({K::ESCAPE});
  EXPECT_NE(dynamic_cast<TitleState*>(FlxG::state().get()), nullptr);
}

TEST_F(MainMenuTest, SavedLayoutChoosesThePlayKeysOnEveryVisit) {
  struct Case {
    bool dfjk;
    FlxKey moves, ignored;
  };
  for (const Case& c : {Case{true, K::J, K::W}, Case{false, K::W, K::J}}) {
    SCOPED_TRACE(c.dfjk ? "dfjk" : "wasd");
    // Saved before the menu starts, because the test expects the new menu to bind its keys from
    // the save.
    FlxG::save.set(SaveData::dfjk, c.dfjk);
    MainMenuState& menu = start<MainMenuState>();
    Controls& controls = *PlayerSettings::player1->controls;
    EXPECT_EQ(controls.keyboardScheme, c.dfjk ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true));
    // From 0 the ignored key leaves 0, the layout's up key wraps to 3, and the arrow then steps to
    // 2.
    tap({c.ignored});
    EXPECT_EQ(menu.curSelected, 0) << "the other layout's key is unbound";
    tap({c.moves});
    EXPECT_EQ(menu.curSelected, 3);
    tap({K::UP});
    EXPECT_EQ(menu.curSelected, 2) << "the arrows work in both";
    harness.reset();
  }
}

}  // namespace
