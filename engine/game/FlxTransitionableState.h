#pragma once
// Screens with an in-transition (played when they are created) and an out-transition
// (played before the engine switches away). The transition is an overlay, so a screen
// without persistentUpdate stops updating while it runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/addons/FlxColor.h"
#include "engine/addons/FlxPoint.h"
#include "engine/game/FlxState.h"

struct TransitionTileData {
  std::string asset = "diamond";
  int width = 32;
  int height = 32;
};

struct TransitionData {
  std::string type = "fade";  // "fade", "tiles" or "none"
  FlxColor color = FlxColors::BLACK;
  double duration = 1.0;
  FlxPoint direction;         // the way the cover moves
  TransitionTileData tileData;
  FlxRect region;             // area the cover spans (logical pixels)
};

// The overlay that draws one transition.
class Transition : public FlxSubState {
 public:
  Transition(const TransitionData& data, bool in, std::function<void()> finished);
  void update(double elapsed) override;
  void draw() override;
  double progress() const { return progress_; }

 private:
  TransitionData data_;
  bool in_;
  double progress_ = 0;
  bool done_ = false;
  std::function<void()> finished_;
};

class FlxTransitionableState : public FlxState {
 public:
  static std::shared_ptr<TransitionData> defaultTransIn;
  static std::shared_ptr<TransitionData> defaultTransOut;
  static bool skipNextTransIn;
  static bool skipNextTransOut;

  // Null arguments take the defaults at construction.
  explicit FlxTransitionableState(std::shared_ptr<TransitionData> in = nullptr,
                                  std::shared_ptr<TransitionData> out = nullptr);

  std::shared_ptr<TransitionData> transIn;
  std::shared_ptr<TransitionData> transOut;

  void create() override;
  bool switchTo(const std::shared_ptr<FlxState>& next) override;
  bool transitioningOut() const { return transitioningOut_; }

 protected:
  void transitionIn();

 private:
  bool transitioningOut_ = false;
  bool transOutFinished_ = false;
  std::shared_ptr<FlxState> pendingTarget_;
};

// The screen base of the user-interface module (widget events arrive through getEvent).
using FlxUIState = FlxTransitionableState;
