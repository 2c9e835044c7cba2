#pragma once
// A one-line text field. A click on it takes the keyboard focus; a click elsewhere,
// ENTER or ESCAPE gives it up. While focused it holds the whole keyboard: it takes the
// typed text and the editing keys (BACKSPACE, DELETE, LEFT, RIGHT, HOME, END), and no
// other key reaches the screen, so typing never doubles as a shortcut.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/FlxKey.h"
#include "engine/ui/FlxUIWidget.h"

class FlxUIInputText : public FlxUIWidget {
 public:
  FlxUIInputText(double x, double y, int width = 150, const std::string& text = "", int size = 8);
  ~FlxUIInputText() override;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  bool hasFocus() const { return focus_; }
  void setFocus(bool on);
  void dropFocus() override { setFocus(false); }
  size_t caretIndex() const { return caret_; }

  // Runs after every edit by the user ("input"), on ENTER ("enter") and when the focus is
  // given up ("focus_lost").
  std::function<void(const std::string& text, const std::string& action)> callback;

  void update(double elapsed) override;
  void draw() override;

 protected:
  void onDestroy() override;

 private:
  bool keyJustPressed(FlxKey key) const;
  void edit();
  void refresh();

  std::shared_ptr<FlxSprite> field_;
  std::shared_ptr<FlxText> label_;
  std::shared_ptr<FlxSprite> caretBar_;
  std::string text_;
  size_t caret_ = 0;
  bool focus_ = false;
  double blink_ = 0;
  int fieldWidth_;
};
