#include "engine/ui/FlxButton.h"

#include <algorithm>

#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"

FlxButton::FlxButton(double x_, double y_, const std::string& text, std::function<void()> click, int buttonWidth)
    : FlxUIWidget(x_, y_), onClick(std::move(click)), w_(std::max(4, buttonWidth)) {
  face_ = makeBox(w_, kHeight);
  add(face_);
  label_ = makeLabel(text, w_);
  label_->setAlignment(FlxTextAlign::CENTER);
  label_->updateHitbox();
  label_->y = (kHeight - label_->height) / 2;
  add(label_);
  width = w_;
  height = kHeight;
}

std::string FlxButton::labelText() const { return label_->text(); }

void FlxButton::update(double elapsed) {
  FlxUIWidget::update(elapsed);
  if (clickIn(0, 0, w_, kHeight)) {
    held_ = true;
    paintBox(*face_, w_, kHeight, FlxUISkin::kFacePressed, FlxUISkin::kBorder);
  }
  if (held_ && !FlxG::mouse.pressed()) {
    held_ = false;
    paintBox(*face_, w_, kHeight, FlxUISkin::kFace, FlxUISkin::kBorder);
    if (mouseIn(0, 0, w_, kHeight) && onClick) onClick();
  }
}
