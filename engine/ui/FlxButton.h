#pragma once
// A push button with a centred label; the callback runs when a press on it is released
// over it.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/FlxUIWidget.h"

class FlxButton : public FlxUIWidget {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 20;

  FlxButton(double x = 0, double y = 0, const std::string& text = "", std::function<void()> onClick = nullptr,
            int buttonWidth = kWidth, int buttonHeight = kHeight);

  std::function<void()> onClick;
  std::string labelText() const;

  void update(double elapsed) override;

 private:
  std::shared_ptr<FlxSprite> face_;
  std::shared_ptr<FlxText> label_;
  bool held_ = false;
  int w_, h_;
};
