/*
 * Drives FlxTimer with update steps of chosen length instead of real time, so the moment of each
 * tick can be worked out by hand. Started timers run from the shared TimerManager::global(), which
 * run() advances together with the test's own clock; callbacks read that clock to note when they
 * fired. The manager is cleared around each test, since a timer left over would tick in the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/FlxTimer.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { TimerManager::global().clear(); }
  void TearDown() override { TimerManager::global().clear(); }
  // Steps the global manager, returning the clock after the steps.
  double run(double seconds, double step) {
    // The small slack keeps rounding errors in t from adding one step too many.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      // The clock moves before the update, so a callback reads the time at the end of its step.
      now += step;
      TimerManager::global().update(step);
    }
    return now;
  }
  double now = 0;
};

// The count-in: five ticks of 0.5 s, frozen by a pause in the middle.
TEST_F(TimerTest, FiveLoopCountInHoldsWhileInactive) {
  std::vector<double> ticks;
  auto timer = FlxTimer::create();
  timer->start(0.5, [&](FlxTimer&) { ticks.push_back(now); }, 5);

  run(0.6, 1.0 / 120);
  ASSERT_EQ(ticks.size(), 1u);
  timer->active = false;
  run(3.0, 1.0 / 120);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_FALSE(timer->finished);
  timer->active = true;
  run(3.0, 1.0 / 120);

  // Paused 0.1 s into the second interval, resumed at 3.6 s: 0.4 s of it remain.
  const std::vector<double> expected = {0.5, 4.0, 4.5, 5.0, 5.5};
  ASSERT_EQ(ticks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-6) << "tick " << i;
  EXPECT_TRUE(timer->finished);
  EXPECT_EQ(timer->elapsedLoops(), 5);
  // A finished timer leaves the manager without a call to cancel().
  EXPECT_EQ(TimerManager::global().size(), 0u);
}

// A one-loop timer that restarts itself from its callback until a fade reaches 0.
TEST_F(TimerTest, ResetFromItsOwnCallbackWaitsAgain) {
  struct Case {
    double resetArgument;  // negative: reset() without a time keeps the previous one
    double interval;
  };
  for (const Case c : {Case{-1, 0.3}, Case{0.3, 0.3}, Case{0.1, 0.1}}) {
    TimerManager::global().clear();
    now = 0;
    double alpha = 1;
    std::vector<double> ticks;
    auto timer = FlxTimer::create();
    timer->start(0.3, [&](FlxTimer& self) {
      ticks.push_back(now);
      alpha -= 0.15;
      // alpha loses 0.15 per tick: 0.1 is left after six, and the seventh takes it to -0.05. No
      // reset follows, so the timer finishes at seven ticks.
      if (alpha > 0) c.resetArgument < 0 ? self.reset() : self.reset(c.resetArgument);
    });
    run(3.0, 0.01);
    ASSERT_EQ(ticks.size(), 7u) << c.resetArgument;
    // One wait of 0.3 s and six of the reset interval: 0.3 + 6 x 0.3 = 2.1 s, or 0.3 + 6 x 0.1 =
    // 0.9 s.
    EXPECT_NEAR(ticks.back(), 0.3 + 6 * c.interval, 1e-6);
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(TimerManager::global().size(), 0u);
  }
}

// The running callback is replaced while it runs; its captures must outlive the call.
TEST_F(TimerTest, CallbackMayStartItsTimerWithAnotherCallback) {
  std::vector<std::string> calls;
  auto timer = FlxTimer::create();
  const std::string label(64, 'a');  // long enough to live on the heap
  timer->start(0.1, [&calls, label](FlxTimer& self) {
    self.start(0.2, [&calls](FlxTimer&) { calls.push_back("second"); });
    // label is read after start() has installed the other callback. If that destroyed the running
    // lambda, the captured string would be gone here.
    calls.push_back(label);
  });
  run(0.5, 0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{label, "second"}));
}

TEST_F(TimerTest, CallbackMayChangeTheNextInterval) {
  const std::vector<double> intervals = {0.05, 0.09, 0.04, 0.07};
  std::vector<double> ticks;
  auto timer = FlxTimer::create();
  timer->start(0.1, [&](FlxTimer& self) {
    ticks.push_back(now);
    // Tick n sets the wait before tick n + 1. The size check covers the fifth tick, which has no
    // entry.
    if (ticks.size() <= intervals.size()) self.time = intervals[ticks.size() - 1];
  }, 5);
  run(1.0, 0.01);
  // Running sums of the waits: 0.1, + 0.05 = 0.15, + 0.09 = 0.24, + 0.04 = 0.28, + 0.07 = 0.35.
  const std::vector<double> expected = {0.1, 0.15, 0.24, 0.28, 0.35};
  ASSERT_EQ(ticks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-6) << "tick " << i;
}

TEST_F(TimerTest, LongUpdateFiresOncePerElapsedInterval) {
  int limited = 0, endless = 0;
  auto three = FlxTimer::create();
  three->start(0.1, [&](FlxTimer&) { ++limited; }, 3);
  auto forever = FlxTimer::create();
  // A loop count of 0 repeats without end.
  forever->start(0.1, [&](FlxTimer&) { ++endless; }, 0);

  // 0.35 s holds three whole intervals of 0.1 s, so both timers fire three times within this one
  // call.
  TimerManager::global().update(0.35);
  EXPECT_EQ(limited, 3);
  EXPECT_TRUE(three->finished);
  EXPECT_EQ(endless, 3);
  TimerManager::global().update(0.05);  // the 0.05 s left over from the long step counts
  EXPECT_EQ(endless, 4);
  TimerManager::global().update(10);
  EXPECT_EQ(limited, 3);
  // The 4 ticks so far and 10 / 0.1 = 100 more.
  EXPECT_EQ(endless, 104);
  EXPECT_FALSE(forever->finished);
}

TEST_F(TimerTest, TimerStartedInACallbackBeginsOnTheNextUpdate) {
  std::shared_ptr<FlxTimer> second;
  int secondTicks = 0;
  auto first = FlxTimer::create();
  first->start(0.1, [&](FlxTimer&) {
    second = FlxTimer::create();
    second->start(0.1, [&](FlxTimer&) { ++secondTicks; });
  });
  TimerManager::global().update(0.15);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(secondTicks, 0);
  // The first timer was due 0.05 s before the end of that step. The rest of the step is not
  // charged to the new timer, which still has its full 0.1 s.
  EXPECT_NEAR(second->timeLeft(), 0.1, 1e-12);
  TimerManager::global().update(0.1);
  EXPECT_EQ(secondTicks, 1);
}

TEST_F(TimerTest, CancelAndClearSilenceTimersUntilRestarted) {
  int ticks = 0;
  auto cancelled = FlxTimer::create();
  cancelled->start(0.1, [&](FlxTimer&) { ++ticks; }, 0);
  auto cleared = FlxTimer::create();
  cleared->start(0.1, [&](FlxTimer&) { ++ticks; }, 0);

  cancelled->cancel();
  TimerManager::global().update(0.1);
  // Only the timer that was not cancelled has ticked.
  EXPECT_EQ(ticks, 1);
  TimerManager::global().clear();  // a screen switch
  TimerManager::global().update(1.0);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(cleared->registered());

  cancelled->start(0.1, [&](FlxTimer&) { ticks += 10; });
  TimerManager::global().update(0.1);
  // 1 + 10: the restarted timer ran its new callback once, and neither old callback ran again.
  EXPECT_EQ(ticks, 11);
}

}  // namespace
