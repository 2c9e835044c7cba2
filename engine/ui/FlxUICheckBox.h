#pragma once
// A check box with a label. A click toggles it, runs the callback and sends the screen
// "click_check_box" with the new state; setting `checked` from code does neither.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/FlxUIWidget.h"

class FlxUICheckBox : public FlxUIWidget {
 public:
  static constexpr const char* CLICK_EVENT = "click_check_box";
  static constexpr int kBoxSize = 14;

  FlxUICheckBox(double x, double y, const std::string& label, double labelWidth = 100,
                std::function<void()> callback = nullptr);

  std::function<void()> callback;
  bool checked() const { return checked_; }
  void setChecked(bool on);
  std::string labelText() const;

  void update(double elapsed) override;

 private:
  std::shared_ptr<FlxSprite> box_;
  std::shared_ptr<FlxSprite> mark_;
  std::shared_ptr<FlxText> label_;
  bool checked_ = false;
};
