// The frame: pending switch, update, draw; overlays; the time step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
#include "engine/tween/FlxTimer.h"
#include "support/GameHarness.h"

namespace {

// A screen whose behaviour a test supplies through callbacks. The elapsed time is stored before
// onUpdate runs, so inside the callback elapsedSeen.size() is the number of the current update,
// starting at 1.
struct ProbeState : FlxState {
  std::function<void(ProbeState&)> onCreate;
  std::function<void(ProbeState&, double)> onUpdate;
  std::vector<double> elapsedSeen;
  int creates = 0;
  void create() override {
    ++creates;
    if (onCreate) onCreate(*this);
  }
  void update(double elapsed) override {
    elapsedSeen.push_back(elapsed);
    FlxState::update(elapsed);
    if (onUpdate) onUpdate(*this, elapsed);
  }
};

// Counts its calls, so a test can tell an overlay that was merely requested from one that was
// created and updated.
struct ProbeOverlay : FlxSubState {
  int updates = 0;
  int creates = 0;
  void create() override { ++creates; }
  void update(double elapsed) override {
    ++updates;
    FlxSubState::update(elapsed);
  }
};

}  // namespace

TEST(GameLoop, SwitchIsDeferredToTheNextFrameAndSilencesTheOldScreensTimers) {
  auto first = std::make_shared<ProbeState>();
  auto second = std::make_shared<ProbeState>();
  int stepsAfterRequest = 0, timerFires = 0;
  first->onCreate = [&](ProbeState&) {
    // The timer belongs to the first screen and is still waiting when the switch happens; a later
    // count of zero shows that it was cancelled.
    FlxTimer::create()->start(0.05, [&](FlxTimer&) { ++timerFires; });
  };
  first->onUpdate = [&](ProbeState& s, double) {
    if (s.elapsedSeen.size() == 2) {
      FlxG::switchState(second);
      ++stepsAfterRequest;  // still runs on the old screen
    }
  };
  // Declared after the screens and counters, so it is destroyed before the locals that the
  // callbacks refer to.
  GameHarness harness([&] { return first; });
  harness.runFrames(2);
  EXPECT_EQ(stepsAfterRequest, 1);
  EXPECT_EQ(second->creates, 0) << "the new screen is made at the start of the next frame";
  EXPECT_EQ(harness.game().state(), first);
  harness.runFrames(1);
  EXPECT_EQ(second->creates, 1);
  EXPECT_EQ(harness.game().state(), second);
  EXPECT_FALSE(first->exists) << "the old screen is destroyed";
  // Gives the timer far more frames than the switch needed, so that a surviving one would have a
  // chance to fire.
  harness.runFrames(20);
  EXPECT_EQ(timerFires, 0) << "timers die with their screen";
}

TEST(GameLoop, OverlayOpenedThisFrameIsFirstUpdatedNextFrame) {
  auto screen = std::make_shared<ProbeState>();
  auto overlay = std::make_shared<ProbeOverlay>();
  screen->onUpdate = [&](ProbeState& s, double) {
    // Asks for the overlay during the first update alone; frame 1 ends with it neither created nor
    // updated, and frame 2 does both.
    if (s.elapsedSeen.size() == 1) s.openSubState(overlay);
  };
  GameHarness harness([&] { return screen; });
  harness.runFrames(1);
  EXPECT_EQ(overlay->creates, 0);
  EXPECT_EQ(overlay->updates, 0);
  harness.runFrames(1);
  EXPECT_EQ(overlay->creates, 1);
  EXPECT_EQ(overlay->updates, 1);
  EXPECT_EQ(screen->elapsedSeen.size(), 1u) << "without persistentUpdate the screen waits under its overlay";
  // Closing happens between frames here. The next frame removes the overlay and updates the screen
  // again, which takes its count from 1 to 2.
  overlay->close();
  harness.runFrames(1);
  EXPECT_EQ(screen->subState(), nullptr);
  EXPECT_EQ(screen->elapsedSeen.size(), 2u);
}

// In fixed mode frame time adds up until a step of 1/120 s is due: at 240 frames a second two
// frames make one step, so 10 frames give 5 updates. In variable mode the step is the frame time
// itself, limited to 0.1 s, so a frame of 0.5 s counts as 0.1.
TEST(GameLoop, TimeStepUnderFixedAndVariableModes) {
  struct Case {
    double frameRate;
    bool fixed;
    int frames;
    int expectedUpdates;
    double expectedElapsed;
  };
  const Case cases[] = {
      {60, true, 10, 10, 1.0 / 120},   // one fixed step a frame: the game runs at half speed
      {120, true, 10, 10, 1.0 / 120},
      {240, true, 10, 5, 1.0 / 120},   // an update every other frame
      {60, false, 10, 10, 1.0 / 60},
      {2, false, 3, 3, 0.1},           // a long frame is capped
  };
  for (const auto& c : cases) {
    auto screen = std::make_shared<ProbeState>();
    GameHarness harness([&] { return screen; });
    FlxG::fixedTimestep = c.fixed;
    harness.runFrames(c.frames, 1.0 / c.frameRate);
    ASSERT_EQ(static_cast<int>(screen->elapsedSeen.size()), c.expectedUpdates) << c.frameRate << " fixed " << c.fixed;
    for (double e : screen->elapsedSeen) EXPECT_DOUBLE_EQ(e, c.expectedElapsed);
    // The flag is static and outlives the harness, so it is put back for whatever runs next.
    FlxG::fixedTimestep = true;
  }
}

TEST(GameLoop, ExceptionInCreatePropagatesOutOfStart) {
  struct Failing : FlxState {
    void create() override { throw std::runtime_error("broken screen"); }
  };
  ensureSdlForTests();
  // Built outside EXPECT_THROW on purpose of order: a throw from the constructor would fail the
  // test, so the screen must not be created before start.
  FlxGame game(1280, 720, [] { return std::make_shared<Failing>(); }, 1, 120, 120);
  EXPECT_THROW(game.start(), std::runtime_error);
}
