/*
 * Keeps one number that the user can change with the buttons or by typing. Both ways end in
 * changedByUser, which fits the value, rewrites the field and then sends the event; setValue does
 * the same without the event. The typed_ flag ties the field's callback to showValue, so text the
 * user did not touch is not read back as a value.
 */
#include "engine/ui/FlxUINumericStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIInputText.h"

namespace {
constexpr int kFieldWidth = 50;
constexpr int kButtonWidth = 18;

std::shared_ptr<FlxButton> smallButton(double x, int height, const std::string& text, std::function<void()> click) {
  return std::make_shared<FlxButton>(x, 0, text, std::move(click), kButtonWidth, height);
}
}  // namespace

FlxUINumericStepper::FlxUINumericStepper(double x_, double y_, double step, double defaultValue, double min,
                                         double max, int decimals)
    : FlxUIWidget(x_, y_), step_(step), min_(std::min(min, max)), max_(std::max(min, max)),
      decimals_(std::max(0, decimals)) {
  field_ = std::make_shared<FlxUIInputText>(0, 0, kFieldWidth, "", 8);
  // Leaving the field or ENTER commits only what was typed: the shown text is the value
  // rounded, and taking it back would round what the caller set.
  field_->callback = [this](const std::string& text, const std::string& action) {
    if (action == "input") typed_ = true;
    if ((action == "enter" || action == "focus_lost") && typed_) enterValue(text);
  };
  add(field_);
  const int rowHeight = static_cast<int>(field_->height);
  plus_ = smallButton(kFieldWidth + 2, rowHeight, "+", [this] { stepBy(1); });
  minus_ = smallButton(kFieldWidth + 2 + kButtonWidth + 2, rowHeight, "-", [this] { stepBy(-1); });
  add(plus_);
  add(minus_);
  width = kFieldWidth + 2 * (kButtonWidth + 2);
  height = rowHeight;
  // The fallback in fit reads value_, so a NaN default leaves the initial 0.
  value_ = fit(defaultValue);
  showValue();
}

// Clamps first, then rounds: with 2 decimals and a range of 0 to 1, 0.456 gives 0.46 (45.6 rounds
// to 46) and 1.7 gives 1. A NaN keeps the current value.
double FlxUINumericStepper::fit(double v) const {
  if (std::isnan(v)) return value_;
  v = std::clamp(v, min_, max_);
  const double scale = std::pow(10.0, decimals_);
  return std::round(v * scale) / scale;
}

void FlxUINumericStepper::showValue() {
  field_->setText(fmt::number(value_));
  typed_ = false;
}

void FlxUINumericStepper::setValue(double v) {
  value_ = fit(v);
  showValue();
}

void FlxUINumericStepper::changedByUser(double v) {
  value_ = fit(v);
  showValue();
  // Sent last, so a listener already reads the new value, and sent even when fit changed nothing,
  // as for "+" at the maximum.
  FlxUI::event(CHANGE_EVENT, this, value_);
}

void FlxUINumericStepper::stepBy(int direction) { changedByUser(value_ + step_ * direction); }

void FlxUINumericStepper::enterValue(const std::string& text) {
  const double typed = fmt::parseFloat(text);
  if (std::isnan(typed)) {
    showValue();
    return;
  }
  changedByUser(typed);
}
