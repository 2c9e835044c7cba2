/*
 * Runs the options screen as a two-level list: isCat tells whether the rows are categories or one
 * category's items, and curSelected indexes whichever list is shown. Each frame update() moves the
 * selection, gives LEFT/RIGHT to the selected item or to the note offset, and turns ACCEPT into
 * opening a category or pressing an item. The handlers raise saveChanged_, and update() flushes at
 * most once, at its end. Items report their values through the static setBottomLine().
 */
#include "options/OptionsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Controls.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "options/AccuracyDOption.h"
#include "options/AccuracyOption.h"
#include "options/CustomizeGameplay.h"
#include "options/DFJKOption.h"
#include "options/DownscrollOption.h"
#include "options/FPSCapOption.h"
#include "options/FPSOption.h"
#include "options/Judgement.h"
#include "options/MenuBackdrop.h"
#include "options/MenuRows.h"
#include "options/NPSDisplayOption.h"
#include "options/RainbowFPSOption.h"
#include "options/ReplayOption.h"
#include "options/ScrollSpeedOption.h"
#include "options/SongPositionOption.h"
#include "options/WatermarkOption.h"
#include "stage/Alphabet.h"

// Does nothing while no line exists, so an item can report its value without checking that the
// screen is open.
void OptionsMenu::setBottomLine(const std::string& text) {
  if (versionShit) versionShit->setText(text);
}

// Rounds to the nearest step, halves upward: 1.25 at precision 1 becomes floor(13.0) / 10 = 1.3,
// and -0.25 becomes floor(-2.0) / 10 = -0.2. The scaled number has to fit in int32_t, so at
// precision 2 the input must stay within about 21 million.
double OptionsMenu::truncateFloat(double number, int precision) {
  const double scale = std::pow(10.0, precision);
  return static_cast<double>(static_cast<int32_t>(std::floor(number * scale + 0.5))) / scale;
}

OptionsMenu::OptionsMenu() : options(buildTable()) {}

std::vector<OptionCatagory> OptionsMenu::buildTable() {
  // Checked first because the next line dereferences player1 for the controls that DFJKOption is
  // built with.
  if (!PlayerSettings::player1) throw EngineError("The options are built before PlayerSettings::init");
  Controls& keys = *PlayerSettings::player1->controls;
  return {
      OptionCatagory("Gameplay",
                     {Option::make<DFJKOption>(keys),
                      Option::make<Judgement>("Customize your Hit Timings (LEFT or RIGHT)"),
                      Option::make<FPSCapOption>("Cap your FPS (Left for -10, Right for +10. SHIFT to go faster)"),
                      Option::make<ScrollSpeedOption>("Change your scroll speed (Left for -0.1, right for +0.1. If "
                                                      "its at 1, it will be chart dependent)"),
                      Option::make<AccuracyDOption>(
                          "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
                      Option::make<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference")}),
      OptionCatagory(
          "Appearence",
          {Option::make<SongPositionOption>("Show the songs current position (as a bar)"),
           Option::make<DownscrollOption>("Change the layout of the strumline."),
           Option::make<RainbowFPSOption>("Make the FPS Counter Rainbow (Only works with the FPS Counter toggeled on)"),
           Option::make<AccuracyOption>("Display accuracy information."),
           Option::make<NPSDisplayOption>("Shows your current Notes Per Second.")}),
      OptionCatagory("Misc", {Option::make<FPSOption>("Toggle the FPS Counter"),
                              Option::make<ReplayOption>("View replays"),
                              Option::make<WatermarkOption>("Turn off all watermarks from the engine.")}),
  };
}

void OptionsMenu::create() {
  add(MenuBackdrop::make());
  grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
  add(grpControls);
  // Needs grpControls to exist, since showRows() fills that group.
  showCategories();
  currentDescription = "none";
  versionShit = MenuBackdrop::screenText(5, FlxG::height - 18,
                                         "Offset (Left, Right): " + fmt::number(dyn::toFloat(FlxG::save.get(SaveData::offset))) +
                                             " - Description - " + currentDescription);
  add(versionShit);
  // An offset test that just ended has written its suggestion without saving it.
  if (FlxG::save.isBound()) FlxG::save.flush();
  MusicBeatState::create();
}

// The line must not outlive the screen's graphics in a static.
void OptionsMenu::onDestroy() {
  // Clears the static only if the line belongs to this screen; one set by another OptionsMenu has
  // to stay. The test reads members, so it comes before the base teardown.
  if (versionShit && std::find(members.begin(), members.end(), versionShit) != members.end()) versionShit.reset();
  MusicBeatState::onDestroy();
}

// Rows start 70 pixels apart, so index 2 begins at y = 170. Setting targetY is left to the caller.
std::shared_ptr<Alphabet> OptionsMenu::makeRow(int index, const std::string& text) {
  auto row = std::make_shared<Alphabet>(0, 30 + 70.0 * index, text, true, false);
  row->isMenuItem = true;
  return row;
}

// Replaces the whole list. It leaves curSelected alone, so callers that switch lists reset it to 0
// themselves.
void OptionsMenu::showRows(const std::vector<std::string>& labels) {
  for (auto& row : grpControls->members)
    if (row) row->destroy();
  grpControls->clear();
  for (size_t i = 0; i < labels.size(); ++i) {
    auto row = makeRow(static_cast<int>(i), labels[i]);
    row->targetY = static_cast<double>(i);
    grpControls->add(row);
  }
}

void OptionsMenu::showCategories() {
  std::vector<std::string> names;
  for (const auto& category : options) names.push_back(category.getName());
  showRows(names);
}

// Null in the category list, in an empty category and for an index out of range. The item stays
// owned by the options table, so the pointer is only borrowed.
Option* OptionsMenu::selectedItem() const {
  if (!isCat || !currentSelectedCat) return nullptr;
  auto& items = currentSelectedCat->getOptions();
  if (curSelected < 0 || curSelected >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<size_t>(curSelected)].get();
}

// Only the shown number is rounded, not the saved one: three steps of 0.1 add up to
// 0.30000000000000004, which is rounded to 0.3 here.
std::string OptionsMenu::offsetLine() const {
  return "Offset (Left, Right, Shift for slow): " +
         fmt::number(truncateFloat(dyn::toFloat(FlxG::save.get(SaveData::offset)), 2)) + " - Description - " +
         currentDescription;
}

void OptionsMenu::update(double elapsed) {
  MusicBeatState::update(elapsed);
  Controls& input = controls();
  if (input.BACK()) handleBack();
  if (input.UP_P()) changeSelection(-1);
  if (input.DOWN_P()) changeSelection(1);
  // Fetched after BACK and UP/DOWN, so LEFT/RIGHT act on the row selected in this very frame.
  Option* item = selectedItem();
  if (item && item->getAccept()) handleValueKeys();
  else handleOffsetKeys();
  // Works on each row, value items included, unlike the LEFT/RIGHT shift of the offset.
  if (input.RESET()) {
    FlxG::save.set(SaveData::offset, 0);
    saveChanged_ = true;
  }
  if (input.ACCEPT()) handleAccept();
  // Only frames that changed a setting (or left the screen) write the save.
  if (saveChanged_ && FlxG::save.isBound()) FlxG::save.flush();
  // Dropped even when no save is bound, so a change is never carried over into a later frame.
  saveChanged_ = false;
}

// Steps back one level: from items to the categories, from the categories to the main menu.
// currentSelectedCat keeps its old value, and isCat is what makes selectedItem() ignore it.
void OptionsMenu::handleBack() {
  if (!isCat) {
    // Forces a flush at the end of this same update(), even if no setting changed in this frame.
    saveChanged_ = true;
    FlxG::switchState(std::make_shared<MainMenuState>());
    return;
  }
  isCat = false;
  showCategories();
  curSelected = 0;
}

// The caller must have checked that an item is selected, as the pointer is used without a test.
// SHIFT turns one step per key press into one step per frame, so holding it for 60 frames makes 60
// steps.
void OptionsMenu::handleValueKeys() {
  Option* item = selectedItem();
  const bool fast = FlxG::keys.pressed(FlxKey::SHIFT);
  const bool right = fast ? FlxG::keys.pressed(FlxKey::RIGHT) : FlxG::keys.justPressed(FlxKey::RIGHT);
  const bool left = fast ? FlxG::keys.pressed(FlxKey::LEFT) : FlxG::keys.justPressed(FlxKey::LEFT);
  if (right) item->right();
  if (left) item->left();
  // The results of left() and right() are not consulted: a key that acted counts as a change.
  saveChanged_ = saveChanged_ || left || right;
}

// SHIFT works the other way round here: without it a held key moves the offset by 0.1 each frame,
// 6 in 60 frames, and with it each press moves 0.1 once. RIGHT wins when both keys are down.
void OptionsMenu::handleOffsetKeys() {
  const bool slow = FlxG::keys.pressed(FlxKey::SHIFT);
  auto key = [slow](FlxKey k) { return slow ? FlxG::keys.justPressed(k) : FlxG::keys.pressed(k); };
  double delta = 0;
  if (key(FlxKey::RIGHT)) delta = 0.1;
  else if (key(FlxKey::LEFT)) delta = -0.1;
  if (delta != 0) {
    FlxG::save.set(SaveData::offset, dyn::toFloat(FlxG::save.get(SaveData::offset)) + delta);
    saveChanged_ = true;
  }
  // Written every time, changed or not, which also replaces a read-out left behind by a value
  // item.
  setBottomLine(offsetLine());
}

void OptionsMenu::handleAccept() {
  if (isCat) {
    pressSelectedItem();
    return;
  }
  if (curSelected < 0 || curSelected >= static_cast<int>(options.size())) return;
  // Points into the options vector, so the vector must not be resized or reassigned while a
  // category is open.
  currentSelectedCat = &options[static_cast<size_t>(curSelected)];
  isCat = true;
  std::vector<std::string> labels;
  for (const auto& item : currentSelectedCat->getOptions()) labels.push_back(item->getDisplay());
  showRows(labels);
  curSelected = 0;
}

void OptionsMenu::pressSelectedItem() {
  Option* item = selectedItem();
  if (!item) return;
  // Raised before press(), because an item may change settings and still return false.
  saveChanged_ = true;
  // False means the label is unchanged and the row can stay; true asks for a new row with the
  // current getDisplay().
  if (!item->press()) return;
  // The new row takes the freed slot, so the member order stays the item order.
  auto old = grpControls->members[static_cast<size_t>(curSelected)];
  grpControls->remove(old);
  if (old) old->destroy();
  grpControls->add(makeRow(curSelected, item->getDisplay()));
}

void OptionsMenu::changeSelection(int change) {
  FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
  curSelected = MenuRows::moved(*grpControls, curSelected, change);
  Option* item = selectedItem();
  // Updated before offsetLine() is called, which builds the help text from this field. The
  // category list has no item and gets the fixed prompt.
  currentDescription = item ? item->getDescription() : "Please select a catagory";
  setBottomLine(offsetLine());
  MenuRows::highlight(*grpControls, curSelected);
}
