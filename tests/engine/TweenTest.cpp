/*
 * Runs FlxTween on a small map-backed object and moves time by updating the shared
 * TweenManager::global(), so values can be worked out after each step. A tween takes its start
 * value from the object once its delay is over, writes new values back by name, and calls onUpdate
 * and onComplete on the way. The manager is cleared around each test, because leftover tweens
 * would go on running in the next one.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Error.h"
#include "engine/tween/FlxTween.h"

namespace {

// An object with the numeric properties a tween reaches through getProperty/setProperty.
class Probe : public FlxBasic {
 public:
  // These names are the whole set: the accessors return false for others, which lets a tween tell
  // an unknown property from one that is 0.
  std::map<std::string, double> values{{"x", 0}, {"y", 0}, {"alpha", 1}};
  bool getProperty(const std::string& name, double& out) const override {
    auto it = values.find(name);
    if (it == values.end()) return false;
    out = it->second;
    return true;
  }
  bool setProperty(const std::string& name, double value) override {
    // find() is used because [] on the map would add the unknown name.
    auto it = values.find(name);
    if (it == values.end()) return false;
    it->second = value;
    return true;
  }
  // at() throws on a misspelt name instead of quietly adding it as 0.
  double& operator[](const std::string& name) { return values.at(name); }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::global().clear(); }
  void TearDown() override { TweenManager::global().clear(); }
  static void run(double seconds, double step) {
    // The slack keeps rounding in t from adding a step.
    for (double t = 0; t < seconds - 1e-9; t += step) TweenManager::global().update(step);
  }
};

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  auto probe = std::make_shared<Probe>();
  int completions = 0;
  TweenOptions options;
  options.startDelay = 0.5;
  options.onComplete = [&](FlxTween&) { ++completions; };
  auto tween = FlxTween::tween(probe, {{"x", 100}}, 1.0, options);

  TweenManager::global().update(0.25);
  EXPECT_EQ((*probe)["x"], 0);
  (*probe)["x"] = 50;  // moved during the delay: this is the start value
  // The delay ends exactly with this update, so no time is left for movement and x stays at its
  // start value.
  TweenManager::global().update(0.25);
  EXPECT_EQ((*probe)["x"], 50);
  TweenManager::global().update(0.5);
  // Halfway from 50 to 100 with no ease set; a start value taken at creation would give 50 here.
  EXPECT_DOUBLE_EQ((*probe)["x"], 75);
  TweenManager::global().update(0.5);
  EXPECT_DOUBLE_EQ((*probe)["x"], 100);
  EXPECT_TRUE(tween->finished);
  EXPECT_EQ(completions, 1);
  TweenManager::global().update(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::global().size(), 0u);
}

// A fade of 0.2 s after a beat whose onUpdate dims a second object by 0.02 per update.
TEST_F(TweenTest, OnUpdateRunsOnEveryUpdateOfTheRunningTween) {
  struct Case {
    int hz;
    int updates;
    double dimmedAlpha;
  };
  // The number of updates is fade time x rate: 0.2 x 60 = 12, which leaves 1 - 12 x 0.02 = 0.76.
  // The dimming goes by updates, not by time, so 48 updates at 240 Hz leave only 0.04.
  for (const Case c : {Case{60, 12, 0.76}, Case{120, 24, 0.52}, Case{240, 48, 0.04}}) {
    TweenManager::global().clear();
    auto rating = std::make_shared<Probe>();
    double textAlpha = 1;
    int updates = 0, completions = 0;
    TweenOptions options;
    // Updates during this delay must not call onUpdate; they would add 30 to the count at 60 Hz.
    options.startDelay = 0.5;
    options.onUpdate = [&](FlxTween&) {
      ++updates;
      textAlpha -= 0.02;
    };
    options.onComplete = [&](FlxTween&) { ++completions; };
    FlxTween::tween(rating, {{"alpha", 0}}, 0.2, options);
    run(1.0, 1.0 / c.hz);
    EXPECT_EQ(updates, c.updates) << c.hz << " Hz";
    EXPECT_NEAR(textAlpha, c.dimmedAlpha, 1e-9) << c.hz << " Hz";
    EXPECT_EQ(completions, 1) << c.hz << " Hz";
    EXPECT_EQ((*rating)["alpha"], 0);
  }
}

TEST_F(TweenTest, TwoTweensOfOnePropertyRunSideBySide) {
  auto probe = std::make_shared<Probe>();
  int completions = 0;
  TweenOptions options;
  options.onComplete = [&](FlxTween&) { ++completions; };
  FlxTween::tween(probe, {{"x", 100}}, 1.0, options);
  run(0.5, 0.25);
  EXPECT_DOUBLE_EQ((*probe)["x"], 50);

  FlxTween::tween(probe, {{"x", 0}}, 1.0, options);
  EXPECT_EQ(TweenManager::global().size(), 2u);
  // Each step the first writes its value, then the second starts from what it finds.
  const double expected[] = {56.25, 37.5, 18.75, 0};
  // At 0.75 s the first tween writes 75. The second takes that as its start, and a quarter of the
  // way to 0 gives 56.25. It keeps this start, so 75 x 0.5 and 75 x 0.25 follow. The second tween
  // writes last, so its value is the one that stays.
  for (double value : expected) {
    TweenManager::global().update(0.25);
    EXPECT_DOUBLE_EQ((*probe)["x"], value);
  }
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, EaseShapesTheProgressAndNumTweensUseTheSetter) {
  auto probe = std::make_shared<Probe>();
  TweenOptions eased;
  eased.ease = FlxEase::quadIn;
  FlxTween::tween(probe, {{"x", 100}, {"y", -40}}, 1.0, eased);
  double number = -1;
  FlxTween::num(10, 20, 1.0, {}, [&](double value) { number = value; });
  // Halfway in time, quadIn gives 0.5 x 0.5 = 0.25, so x is 25 and y is -10. The number tween has
  // no ease and stands at 15.
  TweenManager::global().update(0.5);
  EXPECT_DOUBLE_EQ((*probe)["x"], 25);
  EXPECT_DOUBLE_EQ((*probe)["y"], -10);
  EXPECT_DOUBLE_EQ(number, 15);
}

TEST_F(TweenTest, TweensMadeOrClearedInsideCallbacksAreSafe) {
  auto probe = std::make_shared<Probe>();
  std::shared_ptr<FlxTween> second;
  TweenOptions options;
  options.onComplete = [&](FlxTween&) {
    (*probe)["y"] = 5;
    // This adds a tween to the manager while the manager is still inside update().
    second = FlxTween::tween(probe, {{"y", 10}}, 0.5);
  };
  FlxTween::tween(probe, {{"x", 100}}, 0.5, options);
  TweenManager::global().update(0.5);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*probe)["y"], 5);  // the new tween first moves on the next update
  TweenManager::global().update(0.25);
  // Halfway from 5 to 10: the start value is the one set in the callback.
  EXPECT_DOUBLE_EQ((*probe)["y"], 7.5);
  TweenManager::global().update(0.25);
  EXPECT_TRUE(second->finished);

  int laterUpdates = 0;
  TweenOptions clearing;
  // Empties the manager during its own update. The counting tween was made later, so it must not
  // get its turn in this step.
  clearing.onUpdate = [](FlxTween&) { TweenManager::global().clear(); };
  TweenOptions counting;
  counting.onUpdate = [&](FlxTween&) { ++laterUpdates; };
  FlxTween::tween(probe, {{"x", 0}}, 1.0, clearing);
  FlxTween::tween(probe, {{"y", 0}}, 1.0, counting);
  TweenManager::global().update(0.1);
  EXPECT_EQ(laterUpdates, 0);
  EXPECT_EQ(TweenManager::global().size(), 0u);
}

TEST_F(TweenTest, CancelledAndOrphanedTweensStopWithoutCompleting) {
  int completions = 0;
  TweenOptions options;
  options.onComplete = [&](FlxTween&) { ++completions; };

  auto released = std::make_shared<Probe>();
  FlxTween::tween(released, {{"x", 10}}, 0.5, options);
  // Gives up the test's only reference. A tween does not keep its object alive, so this one has to
  // end without completing.
  released.reset();
  auto destroyed = std::make_shared<Probe>();
  FlxTween::tween(destroyed, {{"x", 10}}, 0.5, options);
  // The pointer is kept here, so that the values can still be checked after destroy().
  destroyed->destroy();
  auto cancelled = std::make_shared<Probe>();
  FlxTween::tween(cancelled, {{"x", 10}}, 0.5, options)->cancel();
  auto ofObject = std::make_shared<Probe>();
  FlxTween::tween(ofObject, {{"x", 10}}, 0.5, options);
  FlxTween::tween(ofObject, {{"y", 10}}, 0.5, options);
  // One call ends both tweens of the object, on x and on y.
  FlxTween::cancelTweensOf(ofObject.get());

  run(1.0, 0.1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(destroyed->values.at("x"), 0);
  EXPECT_EQ(ofObject->values.at("x"), 0);
  // Tweens that lost their object also leave the manager, as the cancelled ones do.
  EXPECT_EQ(TweenManager::global().size(), 0u);
}

TEST_F(TweenTest, UnknownPropertyOrNullObjectIsAClearError) {
  auto probe = std::make_shared<Probe>();
  try {
    FlxTween::tween(probe, {{"zoom", 2}}, 1.0);
    // Reached only if tween() did not throw; the error must come from the call itself, as no
    // update follows.
    FAIL() << "no error";
  } catch (const EngineError& error) {
    // The message must quote the property name, so the faulty call can be found from it.
    EXPECT_NE(std::string(error.what()).find("\"zoom\""), std::string::npos) << error.what();
  }
  EXPECT_THROW(FlxTween::tween(nullptr, {{"x", 1}}, 1.0), EngineError);
}

}  // namespace
