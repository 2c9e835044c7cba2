/*
 * Shows the selected label in a header and opens a list of rows below it. The rows are buttons
 * without a click handler: update() tests the pointer against their positions itself and calls
 * pick(), which selects, closes and then reports the entry's id.
 */
#include "engine/ui/FlxUIDropDownMenu.h"

#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxUI.h"

FlxUIDropDownMenu::FlxUIDropDownMenu(double x_, double y_, std::vector<StrNameLabel> entries,
                                     std::function<void(const std::string&)> onPick)
    : FlxUIWidget(x_, y_), callback(std::move(onPick)), entries_(std::move(entries)) {
  header_ = makeBox(kWidth, kRowHeight, 0xFFFFFFFF);
  add(header_);
  headerText_ = makeLabel("", kWidth - 22);
  headerText_->setPosition(3, 3);
  add(headerText_);
  auto arrow = makeLabel("v", 16);
  arrow->setPosition(kWidth - 14, 3);
  add(arrow);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Row 0 starts at y = 20, just below the header.
    auto row = std::make_shared<FlxButton>(0, kRowHeight * (i + 1), entries_[i].label, nullptr, kWidth);
    row->visible = row->active = false;
    add(row);
    rows_.push_back(row);
  }
  width = kWidth;
  height = kRowHeight;
  // The initial selection doesn't run the callback; only pick() does.
  if (!entries_.empty()) setSelectedLabel(entries_[0].label);
}

std::vector<StrNameLabel> FlxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& lines) {
  std::vector<StrNameLabel> out;
  for (size_t i = 0; i < lines.size(); ++i) out.push_back({std::to_string(i), lines[i]});
  return out;
}

void FlxUIDropDownMenu::setSelectedLabel(const std::string& label) {
  selectedLabel_ = label;
  // A label that matches no entry is still shown, but leaves the id empty. Among equal labels the
  // first one wins.
  selectedId_.clear();
  for (const auto& entry : entries_)
    if (entry.label == label) {
      selectedId_ = entry.name;
      break;
    }
  headerText_->setText(label);
}

void FlxUIDropDownMenu::setOpen(bool open) {
  open_ = open;
  for (auto& row : rows_) row->visible = row->active = open;
}

void FlxUIDropDownMenu::pick(size_t index) {
  if (index >= entries_.size()) return;
  setSelectedLabel(entries_[index].label);
  setOpen(false);
  if (callback) callback(entries_[index].name);
}

void FlxUIDropDownMenu::update(double elapsed) {
  sync();
  FlxObject::update(elapsed);
  if (!FlxG::mouse.justPressed()) return;
  // Rows come before the header, and the position is tested before claimClick(), so a press
  // outside the list isn't used up here.
  if (open_) {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (mouseIn(0, kRowHeight * (i + 1.0), kWidth, kRowHeight) && FlxUI::claimClick()) {
        pick(i);
        return;
      }
  }
  if (clickIn(0, 0, kWidth, kRowHeight)) setOpen(!open_);
  else if (open_) setOpen(false);
}
