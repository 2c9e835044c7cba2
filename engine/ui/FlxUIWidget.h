#pragma once
// Base of the user-interface widgets: a sprite group with a name, hit tests against the
// pointer that honour the widget's scroll factor, and the toolkit's plain look.
#include <memory>
#include <string>

#include "engine/addons/FlxColor.h"
#include "engine/group/FlxSpriteGroup.h"

class FlxText;

namespace FlxUISkin {
constexpr FlxColor kFace = 0xFFF0F0F0;
constexpr FlxColor kFacePressed = 0xFFC8C8C8;
constexpr FlxColor kBorder = 0xFF505050;
constexpr FlxColor kPanel = 0xFFBCBCBC;
constexpr FlxColor kText = 0xFF000000;
constexpr int kTextSize = 10;
}  // namespace FlxUISkin

class FlxUIWidget : public FlxSpriteGroup {
 public:
  FlxUIWidget(double x = 0, double y = 0) : FlxSpriteGroup(x, y) {}

  std::string name;

  // Sets the scroll factor of the widget and of everything inside it, nested widgets too.
  void setScrollFactorDeep(double sx, double sy);
  // Gives up the keyboard focus held by this widget or any widget inside it: a widget that
  // stops updating would otherwise keep it.
  virtual void dropFocus();

  // A box of w x h with a one-pixel border, as this widget's member at (rx, ry).
  static std::shared_ptr<FlxSprite> makeBox(int w, int h, FlxColor fill = FlxUISkin::kFace,
                                            FlxColor border = FlxUISkin::kBorder);
  static void paintBox(FlxSprite& sprite, int w, int h, FlxColor fill, FlxColor border);
  static std::shared_ptr<FlxText> makeLabel(const std::string& text, double fieldWidth = 0, int size = FlxUISkin::kTextSize);

 protected:
  // The pointer over the rectangle (rx, ry, w, h) relative to the widget.
  bool mouseIn(double rx, double ry, double w, double h) const;
  // A left click this update over that rectangle that no widget above took yet.
  bool clickIn(double rx, double ry, double w, double h) const;
  // Updates the members last-added first: what lies on top sees the pointer first.
  void updateTopFirst(double elapsed);
};
