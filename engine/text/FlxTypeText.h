#pragma once
// Text that types itself: once started, one more character of the target text shows every
// `delay` seconds, a random sound of `sounds` playing for each. text() is what shows now.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FlxText.h"

class FlxSound;

class FlxTypeText : public FlxText {
 public:
  FlxTypeText(double x, double y, double fieldWidth, const std::string& text, int size = 8);

  double delay = 0.05;       // seconds per typed character
  double eraseDelay = 0.02;  // seconds per erased character
  std::vector<std::shared_ptr<FlxSound>> sounds;
  std::function<void()> completeCallback;  // when the whole text shows

  // New target text; shows nothing and stops typing until start().
  void resetText(const std::string& text);
  // forceRestart types from the first character; autoErase takes the text away again once
  // typed. A callback given here replaces completeCallback.
  void start(double delay = 0.05, bool forceRestart = false, bool autoErase = false,
             std::function<void()> callback = nullptr);
  // Shows the whole target text at once (completeCallback runs).
  void skip();

  const std::string& finalText() const { return finalText_; }
  bool typing() const { return typing_; }
  void update(double elapsed) override;

 private:
  void type(double elapsed);
  void erase(double elapsed);
  void typeOne();
  void completeTyping();
  void showLength(size_t bytes);

  std::string finalText_;
  size_t shown_ = 0;  // bytes of finalText_ showing
  double timer_ = 0;
  bool typing_ = false;
  bool erasing_ = false;
  bool autoErase_ = false;
};
