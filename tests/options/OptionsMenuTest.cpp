// The options screen driven by keys: categories, rows, value keys, the offset and the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/save/FlxSave.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "options/OptionsMenu.h"
#include "options/ScreenFixture.h"

namespace {

using optionstest::ScreenFixture;
using OptionsMenuScreen = ScreenFixture;

// This reads the save held in memory, which can be ahead of the file that onDisk() reads until
// something writes it out.
double savedOffset() { return dyn::toFloat(FlxG::save.get(SaveData::offset)); }

// The record as it stands on disk.
Dynamic onDisk() {
  // The file is opened afresh on each call, so the result shows only what has been written out,
  // not what FlxG::save has pending.
  std::ifstream in(FlxSave::fileFor("zorbit-playtest", "tests"));
  std::ostringstream text;
  text << in.rdbuf();
  return Dynamic::parse(text.str(), nullptr, false);
}

TEST_F(OptionsMenuScreen, OffsetMovesPerFrameOrPerPressWithShiftAndResetClearsIt) {
  auto* menu = open<OptionsMenu>();
  ASSERT_NE(menu, nullptr);
  hold(FlxKey::RIGHT, 120);
  EXPECT_NEAR(savedOffset(), 12, 1e-9) << "0.1 a frame for one second";
  FlxG::save.set(SaveData::offset, 0);
  harness_->press(FlxKey::SHIFT);
  // Fifteen held frames make up three presses. Were each frame counted, the offset would be near
  // 1.5 instead of 0.3.
  for (int i = 0; i < 3; ++i) hold(FlxKey::RIGHT, 5);
  harness_->runFrames(1);
  EXPECT_NEAR(savedOffset(), 0.3, 1e-9) << "0.1 a press with SHIFT, however long it is held";
  // In doubles 0.1 + 0.1 + 0.1 gives 0.30000000000000004, so the plain "0.3" expected below shows
  // that the bottom line rounds the value.
  EXPECT_NE(savedOffset(), 0.3) << "the fixture needs the rounding error";
  EXPECT_EQ(OptionsMenu::versionShit->text(), "Offset (Left, Right, Shift for slow): 0.3 - Description - none");
  // One step back leaves the offset near 0.2, so R still has a value other than zero to clear.
  hold(FlxKey::LEFT, 1);
  harness_->release(FlxKey::SHIFT);
  tap(FlxKey::R);
  EXPECT_EQ(FlxG::save.get(SaveData::offset), Dynamic(0)) << "the integer 0";
  harness_->runFrames(1);
  EXPECT_EQ(OptionsMenu::versionShit->text(), "Offset (Left, Right, Shift for slow): 0 - Description - none");
}

TEST_F(OptionsMenuScreen, CategoriesOpenIntoTheirItemsAndBackReturnsToTheList) {
  auto* menu = open<OptionsMenu>();
  const std::vector<std::string> categories = {"Gameplay", "Appearence", "Misc"};
  EXPECT_EQ(rowTexts(*menu->grpControls), categories);
  tap(FlxKey::ENTER);
  EXPECT_TRUE(menu->isCat);
  EXPECT_EQ(rowTexts(*menu->grpControls),
            (std::vector<std::string>{"WASD", "Safe Frames", "FPS Cap", "Scroll Speed", "Accuracy Mode: Complex",
                                      "Customize Gameplay"}));
  EXPECT_EQ(menu->curSelected, 0);
  tap(FlxKey::ESCAPE);
  EXPECT_FALSE(menu->isCat);
  EXPECT_EQ(rowTexts(*menu->grpControls), categories);
  EXPECT_EQ(current<OptionsMenu>(), menu) << "BACK in a category stays on the screen";
  // Closing a category puts the cursor back on row 0. One step up from there would be -1, which
  // has to become 2, the last of three rows.
  tap(FlxKey::UP);
  EXPECT_EQ(menu->curSelected, 2) << "wraps to the last row";
  EXPECT_EQ(OptionsMenu::versionShit->text(),
            "Offset (Left, Right, Shift for slow): 0 - Description - Please select a catagory");
  // Row 2 is Misc, so this also checks that the wrapped index opens the category it points at.
  tap(FlxKey::ENTER);
  EXPECT_EQ(rowTexts(*menu->grpControls),
            (std::vector<std::string>{"FPS Counter off", "Load replays", "Watermarks on"}));
  // The first ESCAPE only closes Misc. The second is pressed on the category list and so leaves
  // the screen.
  tap(FlxKey::ESCAPE);
  tap(FlxKey::ESCAPE);
  EXPECT_NE(current<MainMenuState>(), nullptr) << "BACK on the list leaves for the main menu";
}

TEST_F(OptionsMenuScreen, APressedRowIsReplacedInPlaceAndTheSaveIsWrittenOnlyOnChange) {
  auto* menu = open<OptionsMenu>();
  tap(FlxKey::DOWN);
  tap(FlxKey::ENTER);  // Appearence
  tap(FlxKey::DOWN);
  EXPECT_EQ(OptionsMenu::versionShit->text(),
            "Offset (Left, Right, Shift for slow): 0 - Description - Change the layout of the strumline.");
  tap(FlxKey::ENTER);
  EXPECT_EQ(rowTexts(*menu->grpControls), (std::vector<std::string>{"Song Position off", "Downscroll",
                                                                    "FPS Rainbow off", "Accuracy on",
                                                                    "NPS Display off"}));
  // Index 1 is where the pressed row stood. A replacement added at the end of the group would
  // leave another row here, or a gap.
  EXPECT_EQ(menu->grpControls->members[1]->alpha(), 1) << "the new row is the selected one";
  EXPECT_EQ(dyn::field(onDisk(), SaveData::downscroll), Dynamic(true)) << "written in the frame it changed";
  tap(FlxKey::DOWN);
  // targetY is the row's index less the selected index: row 1 with the cursor on row 2 gives 1 - 2
  // = -1.
  EXPECT_EQ(menu->grpControls->members[1]->targetY, -1) << "member order stays the item order";

  // The probe is put in the save in memory only, so it reaches the file with the next write,
  // whatever causes that write. Its absence after 30 idle frames shows that none took place.
  FlxG::save.set("probe", 1);
  harness_->runFrames(30);
  EXPECT_TRUE(dyn::field(onDisk(), "probe").is_null()) << "frames that change nothing write nothing";
  tap(FlxKey::ESCAPE);
  tap(FlxKey::ESCAPE);
  EXPECT_EQ(dyn::field(onDisk(), "probe"), Dynamic(1)) << "leaving writes the save";
}

TEST_F(OptionsMenuScreen, ValueItemsTakeLeftAndRightInsteadOfTheOffset) {
  auto* menu = open<OptionsMenu>();
  tap(FlxKey::ENTER);
  tap(FlxKey::DOWN);
  tap(FlxKey::DOWN);  // FPS Cap
  // Ten held frames count as one press worth +10, which takes the cap from 120 to 130.
  hold(FlxKey::RIGHT, 10);
  EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::fpsCap)), 130) << "once a press without SHIFT";
  harness_->press(FlxKey::SHIFT);
  // With SHIFT down each of the three frames takes 10 off, so 130 becomes 100.
  hold(FlxKey::LEFT, 3);
  harness_->release(FlxKey::SHIFT);
  EXPECT_EQ(dyn::toInt(FlxG::save.get(SaveData::fpsCap)), 100) << "every frame with SHIFT";
  // The arrow keys were held for thirteen frames in all, so an offset still at 0 shows that the
  // selected value item kept them from it.
  EXPECT_EQ(savedOffset(), 0);
  harness_->runFrames(1);
  EXPECT_EQ(OptionsMenu::versionShit->text(),
            "Current FPS Cap: 100 - Description - Cap your FPS (Left for -10, Right for +10. SHIFT to go faster)");
  EXPECT_EQ(menu->curSelected, 2);
}

}  // namespace
