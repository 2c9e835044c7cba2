/*
 * Drives the visibility flicker by stepping the global timer manager by hand, so no real time
 * passes. The tests start a flicker on an object, advance the timers in steps of 1/120 s, and look
 * at the visibility changes, the completion callback and the isFlickering flag. The flicker and
 * timer registries are shared by the whole process, so the fixture empties both before and after a
 * test.
 */
#include <gtest/gtest.h>

#include "engine/display/FlxObject.h"
#include "engine/tween/FlxTimer.h"

namespace {

class FlickerTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    FlxFlicker::clear();
    TimerManager::global().clear();
  }
  // Steps at 120 Hz, counting how often the object's visibility changed.
  static int run(const FlxObject& object, double seconds) {
    int changes = 0;
    bool last = object.visible;
    // Adding 0.5 rounds to the nearest step, so a product just under a whole number does not lose
    // one: 0.3 s gives 36 steps.
    for (int i = 0; i < static_cast<int>(seconds * 120 + 0.5); ++i) {
      TimerManager::global().update(1.0 / 120);
      if (object.visible != last) ++changes;
      last = object.visible;
    }
    return changes;
  }
};

TEST_F(FlickerTest, BlinksThenEndsAtEndVisibilityAndCompletesOnce) {
  struct Case {
    double duration, interval;
    bool endVisibility;
    int changes;  // every tick toggles but the last, which sets endVisibility
  };
  // 1.1 / 0.15 allows 7 ticks: 6 toggles end visible and the last one hides, 7 changes. 1.0 / 0.06
  // allows 16: 15 toggles end hidden, so hiding again changes nothing.
  for (const Case c : {Case{1.1, 0.15, false, 7}, Case{1.0, 0.06, false, 15}, Case{0.5, 0.1, true, 4}}) {
    reset();
    auto object = std::make_shared<FlxObject>();
    int completions = 0;
    FlxFlicker::flicker(object, c.duration, c.interval, c.endVisibility, true, [&] { ++completions; });
    EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
    EXPECT_EQ(run(*object, c.duration + 1), c.changes) << c.duration << "/" << c.interval;
    EXPECT_EQ(object->visible, c.endVisibility);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  }
}

TEST_F(FlickerTest, ForceRestartDecidesWhetherARunningFlickerIsReplaced) {
  auto object = std::make_shared<FlxObject>();
  int first = 0, second = 0;
  FlxFlicker::flicker(object, 1.0, 0.1, false, true, [&] { ++first; });
  run(*object, 0.25);
  FlxFlicker::flicker(object, 0.3, 0.1, true, false, [&] { ++second; });  // ignored
  run(*object, 1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(object->visible);

  // The object enters this half hidden, as the first flicker left it.
  first = second = 0;
  FlxFlicker::flicker(object, 1.0, 0.1, false, true, [&] { ++first; });
  run(*object, 0.25);
  FlxFlicker::flicker(object, 0.3, 0.1, true, true, [&] { ++second; });  // replaces it
  run(*object, 0.3);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(object->visible);
  // Runs past the point where the replaced flicker would have ended, to show that its callback was
  // dropped with it.
  run(*object, 1.0);
  EXPECT_EQ(first, 0);
}

TEST_F(FlickerTest, DestroyedObjectStopsQuietly) {
  auto object = std::make_shared<FlxObject>();
  int completions = 0;
  FlxFlicker::flicker(object, 0.5, 0.1, true, true, [&] { ++completions; });
  run(*object, 0.15);
  object->destroy();
  run(*object, 1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));

  auto released = std::make_shared<FlxObject>();
  FlxFlicker::flicker(released, 0.5, 0.1, true, true, [&] { ++completions; });
  // Drops the test's reference, so there is no object left to pass to run and the timers are
  // stepped directly, for 1 s against a flicker of 0.5 s.
  released.reset();
  for (int i = 0; i < 120; ++i) TimerManager::global().update(1.0 / 120);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TimerManager::global().size(), 0u);
}

}  // namespace
