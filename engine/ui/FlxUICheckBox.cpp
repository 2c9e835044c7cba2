/*
 * Lays out a box, a hidden mark and a label, and toggles the mark when the widget is clicked.
 */
#include "engine/ui/FlxUICheckBox.h"

#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"

FlxUICheckBox::FlxUICheckBox(double x_, double y_, const std::string& label, double labelWidth,
                             std::function<void()> onClick)
    : FlxUIWidget(x_, y_), callback(std::move(onClick)) {
  box_ = makeBox(kBoxSize, kBoxSize, 0xFFFFFFFF);
  add(box_);
  mark_ = std::make_shared<FlxSprite>(3, 3);
  mark_->makeGraphic(kBoxSize - 6, kBoxSize - 6, FlxUISkin::kText);
  mark_->visible = false;
  add(mark_);
  label_ = makeLabel(label, labelWidth);
  label_->x = kBoxSize + 4;
  add(label_);
  label_->updateHitbox();
  // The label's area is clickable too: a label no wider than 100 gives 14 + 4 + 100 = 118.
  width = kBoxSize + 4 + std::max(labelWidth, label_->width);
  height = std::max<double>(kBoxSize, label_->height);
}

void FlxUICheckBox::setChecked(bool on) {
  checked_ = on;
  mark_->visible = on;
}

std::string FlxUICheckBox::labelText() const { return label_->text(); }

void FlxUICheckBox::update(double elapsed) {
  FlxUIWidget::update(elapsed);
  if (!clickIn(0, 0, width, height)) return;
  // Changed first, so both the callback and the screen event see the new state.
  setChecked(!checked_);
  if (callback) callback();
  FlxUI::event(CLICK_EVENT, this, checked_);
}
