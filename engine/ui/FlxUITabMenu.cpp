/*
 * Builds a panel and one button per tab, and shows the groups whose name matches the selected tab.
 * showSelected is the one place that applies selected_ to groups and buttons, so layout, addGroup
 * and setSelectedTab all end by calling it.
 */
#include "engine/ui/FlxUITabMenu.h"

#include <algorithm>

#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxUI.h"

FlxUITabMenu::FlxUITabMenu(std::vector<FlxUITab> tabs, bool stretchTabs)
    : tabs_(std::move(tabs)), stretch_(stretchTabs) {
  // Indices refer to this sorted order, not the caller's: tabs given as "b", "a" become 0 for "a"
  // and 1 for "b".
  std::stable_sort(tabs_.begin(), tabs_.end(), [](const FlxUITab& a, const FlxUITab& b) { return a.name < b.name; });
  panel_ = std::make_shared<FlxSprite>();
  add(panel_);
  layout();
}

void FlxUITabMenu::layout() {
  sync();
  paintBox(*panel_, w_, h_ - kTabHeight, FlxUISkin::kPanel, FlxUISkin::kBorder);
  panel_->setPosition(x, y + kTabHeight);
  for (auto& button : tabButtons_) remove(button, true);
  tabButtons_.clear();
  // The floor of 1 avoids a division by zero with no tabs. At the starting width of 200, 3
  // stretched tabs are 66 wide each, which leaves 2 pixels bare.
  const int count = std::max<int>(1, static_cast<int>(tabs_.size()));
  const int tabWidth = stretch_ ? w_ / count : FlxButton::kWidth;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    const int index = static_cast<int>(i);
    auto button = std::make_shared<FlxButton>(tabWidth * index, 0, tabs_[i].label, [this, index] { setSelectedTab(index); },
                                              tabWidth);
    button->scrollFactor = scrollFactor;
    add(button);
    tabButtons_.push_back(button);
  }
  width = w_;
  height = h_;
  showSelected();
}

void FlxUITabMenu::resize(int w, int h) {
  w_ = std::max(1, w);
  // One pixel more than the tab row, so the panel painted in layout is at least 1 high.
  h_ = std::max(kTabHeight + 1, h);
  layout();
}

void FlxUITabMenu::addGroup(const std::shared_ptr<FlxUI>& contents) {
  if (!contents) return;
  contents->y += kTabHeight;
  add(contents);
  groups_.push_back(contents);
  showSelected();
}

void FlxUITabMenu::setSelectedTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  selected_ = index;
  showSelected();
}

std::string FlxUITabMenu::selectedTabName() const {
  return selected_ < static_cast<int>(tabs_.size()) ? tabs_[selected_].name : std::string();
}

void FlxUITabMenu::showSelected() {
  const std::string name = selectedTabName();
  for (auto& contents : groups_) {
    // Several groups may share the tab's name and then all show; a group that matches no tab stays
    // hidden.
    contents->visible = contents->active = contents->name == name;
    if (!contents->active) contents->dropFocus();
  }
  for (size_t i = 0; i < tabButtons_.size(); ++i) tabButtons_[i]->setAlpha(static_cast<int>(i) == selected_ ? 1.0 : 0.6);
}

// The open tab's widgets lie over the tab row: they see the pointer first.
void FlxUITabMenu::update(double elapsed) { updateTopFirst(elapsed); }
