/*
 * Builds a box with a fitted label and turns a press and release into one onClick call. A press
 * inside sets held_ and paints the pressed face; the release restores it and calls onClick only if
 * the pointer is over the button.
 */
#include "engine/ui/FlxButton.h"

#include <algorithm>

#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"

FlxButton::FlxButton(double x_, double y_, const std::string& text, std::function<void()> click, int buttonWidth,
                     int buttonHeight)
    : FlxUIWidget(x_, y_), onClick(std::move(click)), w_(std::max(4, buttonWidth)), h_(std::max(4, buttonHeight)) {
  face_ = makeBox(w_, h_);
  add(face_);
  // A long label shrinks to stay on one line inside the button.
  label_ = makeLabel(text);
  label_->updateHitbox();
  // Measured before the field width is fixed below. Shrinking stops at size 7, even if the label
  // is still too wide.
  while (label_->width > w_ - 4 && label_->size() > 7) {
    label_->setSize(label_->size() - 1);
    label_->updateHitbox();
  }
  label_->setFieldWidth(w_);
  label_->setAlignment(FlxTextAlign::CENTER);
  label_->updateHitbox();
  label_->y = (h_ - label_->height) / 2;
  add(label_);
  width = w_;
  height = h_;
}

std::string FlxButton::labelText() const { return label_->text(); }

void FlxButton::update(double elapsed) {
  FlxUIWidget::update(elapsed);
  if (clickIn(0, 0, w_, h_)) {
    held_ = true;
    paintBox(*face_, w_, h_, FlxUISkin::kFacePressed, FlxUISkin::kBorder);
  }
  if (held_ && !FlxG::mouse.pressed()) {
    // Cleared before onClick runs, so one release gives one call.
    held_ = false;
    paintBox(*face_, w_, h_, FlxUISkin::kFace, FlxUISkin::kBorder);
    if (mouseIn(0, 0, w_, h_) && onClick) onClick();
  }
}
