// The widget toolkit driven the way a player drives it: pointer moves and clicks and
// typed text, frame by frame, with the events arriving at the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxGridOverlay.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "support/GameHarness.h"

namespace {

// The sender is kept as the raw pointer getEvent was given and owns nothing, so it may be followed
// only while the widget is alive.
struct Event {
  std::string id;
  FlxBasic* sender;
  Dynamic data;
};

// Keeps the events in the order they arrive. An empty list is how the tests prove that a change
// made from code stayed silent.
class RecordingScreen : public FlxState {
 public:
  std::vector<Event> events;
  void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data, const std::vector<Dynamic>&) override {
    events.push_back({id, sender, data});
  }
};

// screen_ is filled by the factory given to the harness, so it is null until the harness has
// called it. place() uses it without a check and must come after SetUp().
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<GameHarness>([this] {
      screen_ = std::make_shared<RecordingScreen>();
      return screen_;
    });
    // These tests look at state and events and read no pixels, so frames need no drawing.
    harness_->setDrawing(false);
  }
  template <typename T>
  std::shared_ptr<T> place(std::shared_ptr<T> widget) {
    screen_->add(widget);
    return widget;
  }
  void click(double x, double y) { harness_->click(x, y); }
  std::unique_ptr<GameHarness> harness_;
  std::shared_ptr<RecordingScreen> screen_;
};

TEST_F(Widgets, TabsAreOrderedByNameAndShowOnlyTheSelectedGroup) {
  auto menu = place(std::make_shared<FlxUITabMenu>(
      std::vector<FlxUITab>{{"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}}));
  menu->resize(300, 400);
  std::vector<std::shared_ptr<FlxUI>> groups;
  // The groups stay in the order given here while the menu sorts its tabs by name. So groups[0] is
  // "Song", which becomes tab 2, and groups[2] is "Note", which becomes tab 0 and is shown first.
  for (const char* name : {"Song", "Section", "Note"}) groups.push_back(std::make_shared<FlxUI>(name));
  for (auto& g : groups) menu->addGroup(g);
  ASSERT_EQ(menu->tabs().size(), 3u);
  EXPECT_EQ(menu->tabs()[0].name, "Note");
  EXPECT_EQ(menu->tabs()[1].name, "Section");
  EXPECT_EQ(menu->tabs()[2].name, "Song");
  EXPECT_EQ(menu->selectedTab(), 0);
  EXPECT_TRUE(groups[2]->visible);
  EXPECT_FALSE(groups[0]->visible);
  click(250, 10);  // the third tab of 100 px
  EXPECT_EQ(menu->selectedTabName(), "Song");
  EXPECT_TRUE(groups[0]->visible && groups[0]->active);
  EXPECT_FALSE(groups[2]->visible || groups[2]->active);
  menu->setSelectedTab(7);
  EXPECT_EQ(menu->selectedTab(), 2) << "an index outside the tabs is ignored";

  // A box on a tab that is hidden no longer updates: it must not keep the keys.
  auto box = std::make_shared<FlxUIInputText>(10, 40);
  groups[0]->add(box);
  // The box sits on "Song", the tab selected at this point. No frame runs between the switch and
  // the check, so the focus has to be gone at once and not at some later update.
  box->setFocus(true);
  menu->setSelectedTab(1);
  EXPECT_FALSE(box->hasFocus());
}

TEST_F(Widgets, StepperClampsRoundsAndReportsOnlyUserChanges) {
  // A stepper at (100, 100) with steps of 0.1, a range of 1 to 5000 and one decimal, which is why
  // 150.04 below becomes 150.0.
  auto stepper = place(std::make_shared<FlxUINumericStepper>(100, 100, 0.1, 1, 1, 5000, 1));
  stepper->setValue(150.04);
  EXPECT_DOUBLE_EQ(stepper->value(), 150.0);
  stepper->setValue(0);
  EXPECT_DOUBLE_EQ(stepper->value(), 1) << "kept within its range";
  EXPECT_TRUE(screen_->events.empty()) << "setting from code raises no event";

  // The left edge at 100, then 50 and 2 to get past the field, then 5 to land inside '+': x is
  // 157. The '-' button is hit 20 px further on, at 177.
  const double plusX = 100 + 50 + 2 + 5, y = 105;
  click(plusX, y);
  ASSERT_EQ(screen_->events.size(), 1u);
  EXPECT_EQ(screen_->events[0].id, FlxUINumericStepper::CHANGE_EVENT);
  EXPECT_EQ(screen_->events[0].sender, stepper.get());
  EXPECT_DOUBLE_EQ(dyn::toFloat(screen_->events[0].data), 1.1);
  // From 1.1 the first click gives 1.0; the second would give 0.9 and is held at 1.
  click(plusX + 20, y);
  click(plusX + 20, y);
  EXPECT_DOUBLE_EQ(stepper->value(), 1) << "'-' stops at the minimum";

  click(110, y);  // the field takes the focus; a typed value is taken on ENTER
  FlxG::keys.onText("9999");
  harness_->tap(FlxKey::END);
  harness_->tap(FlxKey::ENTER);
  EXPECT_DOUBLE_EQ(stepper->value(), 5000);
  // The last event is read instead of a fixed index, because the test does not settle how many
  // events the '-' clicks raised.
  EXPECT_DOUBLE_EQ(dyn::toFloat(screen_->events.back().data), 5000);
}

TEST_F(Widgets, CheckBoxTogglesRunsItsCallbackAndReportsItsLabel) {
  int calls = 0;
  auto box = place(std::make_shared<FlxUICheckBox>(10, 10, "Must hit section", 100, [&] { ++calls; }));
  // Checked from code first, so that the click turns the box off and reports false. The callback
  // must stay quiet here too: the count after the click is 1, not 2.
  box->setChecked(true);
  EXPECT_TRUE(screen_->events.empty());
  click(15, 15);
  EXPECT_FALSE(box->checked());
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(screen_->events.size(), 1u);
  EXPECT_EQ(screen_->events[0].id, "click_check_box");
  // The event carries a plain FlxBasic pointer. The cast holds because the box is the only widget
  // on this screen.
  EXPECT_EQ(static_cast<FlxUICheckBox*>(screen_->events[0].sender)->labelText(), "Must hit section");
  EXPECT_EQ(screen_->events[0].data, false);
}

TEST_F(Widgets, DropDownPicksByLineIndexAndShowsTheLabel) {
  std::vector<std::string> picked;
  // The ids are the positions in the list, as text: "bf" is "0", "dad" is "1" and "gf" is "2".
  auto menu = place(std::make_shared<FlxUIDropDownMenu>(
      10, 100, FlxUIDropDownMenu::makeStrIdLabelArray({"bf", "dad", "gf"}),
      [&](const std::string& id) { picked.push_back(id); }));
  auto under = place(std::make_shared<FlxButton>(10, 140, "Under"));
  int underClicks = 0;
  under->onClick = [&] { ++underClicks; };
  // Selecting from code does not run the callback, since picked ends with just the two clicked
  // rows. Clicking "dad" later reports "1" although it is already selected.
  menu->setSelectedLabel("dad");
  EXPECT_EQ(menu->selectedId(), "1");
  click(20, 110);
  EXPECT_TRUE(menu->isOpen());
  click(20, 145);  // the second row ("dad") lies over the button
  click(20, 110);
  click(20, 165);  // the third row
  EXPECT_EQ(picked, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(menu->selectedLabel(), "gf");
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(underClicks, 0) << "the open list took the clicks";
  click(20, 145);
  EXPECT_EQ(underClicks, 1) << "with the list closed the button gets them";
}

TEST_F(Widgets, InputTextTakesFocusTypesAndGivesItUp) {
  auto field = place(std::make_shared<FlxUIInputText>(10, 10, 70, "Test", 8));
  // Text typed without focus has to be dropped in that frame. If it were kept, the "x" would turn
  // up once the field is clicked.
  FlxG::keys.onText("x");
  harness_->runFrames(1);
  EXPECT_EQ(field->text(), "Test") << "no focus, no typing";
  click(20, 15);
  EXPECT_TRUE(field->hasFocus());
  // The two escaped bytes are one UTF-8 character. "Test" grows to "Testing" plus that character,
  // BACKSPACE takes both bytes, and HOME with DELETE removes the "T", leaving "esting".
  FlxG::keys.onText("ing\xC3\xA9");
  harness_->runFrames(1);
  harness_->tap(FlxKey::BACKSPACE);
  harness_->tap(FlxKey::HOME);
  harness_->tap(FlxKey::DELETE);
  EXPECT_EQ(field->text(), "esting") << "BACKSPACE removes a whole character";
  click(500, 500);
  EXPECT_FALSE(field->hasFocus());
}

TEST_F(Widgets, AFocusedFieldHoldsTheKeyboardUntilItLetsGo) {
  auto first = place(std::make_shared<FlxUIInputText>(10, 10, 70, "", 8));
  auto second = place(std::make_shared<FlxUIInputText>(10, 40, 70, "", 8));
  // Reads the key while it is still down, then releases it and runs another frame so that the next
  // call starts with a fresh press. Only the key is sent, no text, so the fields gain no spaces.
  auto spaceReachesTheScreen = [&] {
    harness_->press(FlxKey::SPACE);
    harness_->runFrames(1);
    const bool reached = FlxG::keys.pressed(FlxKey::SPACE) && FlxG::keys.firstJustPressed() == FlxKey::SPACE;
    harness_->release(FlxKey::SPACE);
    harness_->runFrames(1);
    return reached;
  };
  // Focus moves both ways between fields updated in a fixed order: the one giving up the
  // focus must not free the keyboard the other just took.
  struct Step {
    // A click at y 15 hits the first field, placed at y 10, and one at y 45 hits the second,
    // placed at y 40.
    double clickY;
    const char* typed;
  };
  for (const Step& step : {Step{15, "a"}, Step{45, "b"}, Step{15, "c"}}) {
    click(20, step.clickY);
    EXPECT_FALSE(spaceReachesTheScreen()) << step.typed;
    FlxG::keys.onText(step.typed);
    harness_->runFrames(1);
  }
  EXPECT_EQ(first->text(), "ac");
  EXPECT_EQ(second->text(), "b");
  harness_->tap(FlxKey::ESCAPE);
  EXPECT_FALSE(first->hasFocus());
  EXPECT_TRUE(spaceReachesTheScreen());

  // The test's own pointer keeps the object alive, so its destructor cannot be what frees the
  // keyboard. Removing and destroying the field must do it, without a further update of the field.
  click(20, 45);
  screen_->remove(second);
  second->destroy();
  EXPECT_TRUE(spaceReachesTheScreen()) << "a destroyed field keeps no hold";
}

TEST(GridOverlay, AlternatesCellsAndRows) {
  auto grid = FlxGridOverlay::create(40, 40, 320, 640);
  auto graphic = grid->graphic();
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->width(), 320);
  EXPECT_EQ(graphic->height(), 640);
  EXPECT_EQ(graphic->getPixel(5, 5), FlxGridOverlay::kColor1);
  EXPECT_EQ(graphic->getPixel(45, 5), FlxGridOverlay::kColor2);
  EXPECT_EQ(graphic->getPixel(5, 45), FlxGridOverlay::kColor2);
  EXPECT_EQ(graphic->getPixel(45, 45), FlxGridOverlay::kColor1);
}

TEST(GridOverlay, PiecesJoinIntoOneCheckerboard) {
  // 999 rows make 39960 px, far over the limit of 2048 for one image, and the odd count means the
  // rows cannot all fall into pieces of equal even height.
  const int height = 999 * 40;
  auto grid = FlxGridOverlay::createInPieces(40, 40, 320, height, 2048);
  EXPECT_EQ(grid->height, height);
  auto& pieces = grid->members();
  ASSERT_GT(pieces.size(), 1u);
  double top = 0;
  for (const auto& piece : pieces) {
    auto graphic = piece->graphic();
    ASSERT_TRUE(graphic);
    EXPECT_LE(graphic->height(), 2048);
    EXPECT_EQ(piece->y, top);
    // Cell (row, col) of the whole grid is the first colour when row + col is even.
    const int row = static_cast<int>(top) / 40;
    for (int col : {0, 1})
      EXPECT_EQ(graphic->getPixel(col * 40 + 5, 5), (row + col) % 2 == 0 ? FlxGridOverlay::kColor1 : FlxGridOverlay::kColor2)
          << "piece at " << top;
    top += graphic->height();
  }
  EXPECT_EQ(top, height);
  // One image fits two neighbouring pieces only if both start with the same colour, so the first
  // must hold an even number of rows. Under 2048 px that is at most 50 rows, or 2000 px.
  EXPECT_EQ(pieces[0]->graphic(), pieces[1]->graphic()) << "whole pieces share their image";
}

// The sides multiply to 2^60 pixels. The failure must come out as the engine's own exception, not
// as a grid without an image.
TEST(GridOverlay, AnImageThatCannotBeMadeIsAnError) {
  EXPECT_THROW(FlxGridOverlay::create(40, 40, 1 << 30, 1 << 30), EngineError);
}

}  // namespace
