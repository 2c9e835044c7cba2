#pragma once
// Screens and the overlays opened on top of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/FlxColor.h"
#include "engine/core/Dynamic.h"
#include "engine/group/FlxGroup.h"

class FlxSubState;

class FlxState : public FlxGroup {
 public:
  bool persistentUpdate = false;  // keep updating while an overlay is open
  bool persistentDraw = true;     // keep drawing while an overlay is open
  FlxColor bgColor = FlxColors::BLACK;

  // Runs once, when the engine makes this the current screen.
  virtual void create() {}
  // Closes the open overlay at the start of the next update. Screens override it to
  // react to the close (and call this base).
  virtual void closeSubState();
  // The overlay is created now and first updated on the next frame.
  virtual void openSubState(std::shared_ptr<FlxSubState> subState);
  virtual void onFocus() {}
  virtual void onFocusLost() {}
  virtual void onResize(int width, int height) {}
  // Widget events (check boxes, steppers...): the event id, the widget that sent it, its
  // value and any extra parameters.
  virtual void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                        const std::vector<Dynamic>& params) {}
  // Asked before the engine switches away; false delays the switch (an out-transition
  // runs first and repeats the request when it ends).
  virtual bool switchTo(const std::shared_ptr<FlxState>& next) { return true; }

  std::shared_ptr<FlxSubState> subState() const { return subState_; }

  // Used by the game loop.
  void tryUpdate(double elapsed);
  void drawAll();
  void resetSubState();

 protected:
  std::shared_ptr<FlxSubState> subState_;
  std::shared_ptr<FlxSubState> requestedSubState_;
  bool requestSubStateReset_ = false;
  friend class FlxSubState;
  friend class FlxGame;
};

class FlxSubState : public FlxState {
 public:
  explicit FlxSubState(FlxColor bg = FlxColors::TRANSPARENT) { bgColor = bg; }
  std::function<void()> closeCallback;
  std::function<void()> openCallback;

  // Asks the parent to close this overlay at the next update.
  virtual void close();
  FlxState* parentState() const { return parent_; }

 private:
  FlxState* parent_ = nullptr;
  bool created_ = false;
  friend class FlxState;
};
