#pragma once
// The game object: owns the current screen, runs the frame (pending switch, update,
// draw) and the time step.
#include <functional>
#include <memory>

#include "engine/game/FlxState.h"

class FlxGame {
 public:
  using StateFactory = std::function<std::shared_ptr<FlxState>()>;
  static const char* const kDefaultSlot;
  // The stage frame rate while the game pauses for lost focus; regaining it restores the draw rate.
  static constexpr int kFocusLostFramerate = 10;

  // Binds the engine's own default save slot, "engine", as FlxG.save. The first screen is made when
  // the game is placed (start()).
  FlxGame(int gameWidth, int gameHeight, StateFactory initialState, double zoom = 1, int updateFramerate = 60,
          int drawFramerate = 60, bool skipSplash = true, bool startFullscreen = false);
  ~FlxGame();

  // Placed on the stage: sets up the default camera and creates the first screen at once.
  void start();
  // One frame of `realElapsed` seconds: pending switch, update(s), draw.
  void frame(double realElapsed);
  void draw();

  std::shared_ptr<FlxState> state() const { return state_; }
  void requestSwitch(std::shared_ptr<FlxState> next);
  bool switchPending() const { return requested_ != nullptr; }
  // The screen the next frame switches to, null when none is requested.
  std::shared_ptr<FlxState> pendingState() const { return requested_; }
  double zoom() const { return zoom_; }
  long long frameCount() const { return frameCount_; }
  // Milliseconds of game time since start (FlxG.game.ticks).
  double ticks() const { return ticks_; }
  // Number of updates run since start.
  long long updateCount() const { return updateCount_; }

  void onFocusLost();
  void onFocusGained();
  bool paused() const { return focusPaused_; }

 private:
  void switchNow();
  // Timers, tweens and flickers belong to the current screen and hold it.
  static void clearScreenQueues();
  void step(double elapsed);

  std::shared_ptr<FlxState> state_;
  std::shared_ptr<FlxState> requested_;
  StateFactory initialState_;
  double zoom_;
  double accumulator_ = 0;
  double ticks_ = 0;
  long long frameCount_ = 0;
  long long updateCount_ = 0;
  bool focusPaused_ = false;
};
