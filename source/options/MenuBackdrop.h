#pragma once
// The look the options screen and the replay browser share: the tinted backdrop and the
// outlined text lines fixed to the screen (the main menu's version line too).
#include <memory>
#include <string>

class FlxSprite;
class FlxText;

class MenuBackdrop {
 public:
  static std::shared_ptr<FlxSprite> make();
  static std::shared_ptr<FlxText> screenText(double x, double y, const std::string& text);
};
