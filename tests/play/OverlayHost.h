#pragma once
// A plain screen that opens one overlay on its first frame, so the overlays can be
// driven without the play screen's set-up; plus a one-frame key driver.
#include <functional>
#include <initializer_list>
#include <memory>

#include "engine/game/FlxState.h"
#include "engine/input/FlxKey.h"
#include "support/GameHarness.h"

namespace playtest {

class OverlayHost : public FlxState {
 public:
  using Factory = std::function<std::shared_ptr<FlxSubState>()>;
  explicit OverlayHost(Factory make) : make_(std::move(make)) {}
  void create() override {
    overlay = make_();
    openSubState(overlay);
  }
  void closeSubState() override {
    ++closes;
    FlxState::closeSubState();
  }
  std::shared_ptr<FlxSubState> overlay;
  int closes = 0;

 private:
  Factory make_;
};

// Holds the keys down for one frame; they read as released on the next.
inline void frameWith(GameHarness& harness, std::initializer_list<FlxKey> keys) {
  for (FlxKey k : keys) harness.press(k);
  harness.runFrames(1);
  for (FlxKey k : keys) harness.release(k);
}

}  // namespace playtest
