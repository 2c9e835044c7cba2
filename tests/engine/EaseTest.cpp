/*
 * Checks the easing functions against known points of their curves. One table pairs a name and a
 * function with the expected value at 0.5, and the tests walk it to check end points and
 * midpoints, the symmetry of In and Out, and lookup by name. Row order matters: linear comes
 * first, then groups of In, Out and InOut, because the symmetry test picks its pairs by position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/FlxEase.h"

namespace {

struct Ease {
  const char* name;
  double (*fn)(double);
  double mid;  // f(0.5) of the standard curve
};

// At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.0877: the curve dips below zero before
// it rises. It must stand above the table, whose initialisers read it.
const double backMid = 0.25 * (2.70158 * 0.5 - 1.70158);
// The sine's argument is 80 degrees, so the middle is about 0.5076, not the 0.5 of the other InOut
// rows.
const double elasticInOutMid = 1 - 0.5 * std::sin(0.1 * 2 * std::numbers::pi / 0.45);

const Ease eases[] = {
    {"linear", FlxEase::linear, 0.5},
    {"quadIn", FlxEase::quadIn, 0.25},
    {"quadOut", FlxEase::quadOut, 0.75},
    {"quadInOut", FlxEase::quadInOut, 0.5},
    {"cubeIn", FlxEase::cubeIn, 0.125},
    {"cubeOut", FlxEase::cubeOut, 0.875},
    {"cubeInOut", FlxEase::cubeInOut, 0.5},
    {"quartIn", FlxEase::quartIn, 0.0625},
    {"quartOut", FlxEase::quartOut, 0.9375},
    {"quartInOut", FlxEase::quartInOut, 0.5},
    {"quintIn", FlxEase::quintIn, 0.03125},
    {"quintOut", FlxEase::quintOut, 0.96875},
    {"quintInOut", FlxEase::quintInOut, 0.5},
    {"sineIn", FlxEase::sineIn, 1 - std::sqrt(0.5)},
    {"sineOut", FlxEase::sineOut, std::sqrt(0.5)},
    {"sineInOut", FlxEase::sineInOut, 0.5},
    {"circIn", FlxEase::circIn, 1 - std::sqrt(0.75)},
    {"circOut", FlxEase::circOut, std::sqrt(0.75)},
    {"circInOut", FlxEase::circInOut, 0.5},
    {"expoIn", FlxEase::expoIn, 0.03125},
    {"expoOut", FlxEase::expoOut, 0.96875},
    {"expoInOut", FlxEase::expoInOut, 0.5},
    {"backIn", FlxEase::backIn, backMid},
    {"backOut", FlxEase::backOut, 1 - backMid},
    {"backInOut", FlxEase::backInOut, 0.5},
    {"elasticIn", FlxEase::elasticIn, 0},
    {"elasticOut", FlxEase::elasticOut, 1},
    {"elasticInOut", FlxEase::elasticInOut, elasticInOutMid},
    {"bounceIn", FlxEase::bounceIn, 1 - 0.765625},
    {"bounceOut", FlxEase::bounceOut, 0.765625},
    {"bounceInOut", FlxEase::bounceInOut, 0.5},
};

TEST(EaseTest, EndpointsAndMidpoints) {
  for (const auto& ease : eases) {
    EXPECT_NEAR(ease.fn(0), 0, 1e-12) << ease.name;
    EXPECT_NEAR(ease.fn(1), 1, 1e-12) << ease.name;
    EXPECT_NEAR(ease.fn(0.5), ease.mid, 1e-9) << ease.name;
  }
}

// Each "Out" curve is its "In" curve turned about the centre; a swapped or mistyped curve breaks this.
TEST(EaseTest, OutMirrorsIn) {
  // Starts after linear and takes rows 1, 4 and so on to 28 of 31; a row added outside a group of
  // three would shift the pairs.
  for (size_t i = 1; i + 2 < std::size(eases); i += 3) {
    const Ease& in = eases[i];
    const Ease& out = eases[i + 1];
    for (double t = 0.05; t < 1; t += 0.1) {
      EXPECT_NEAR(out.fn(t), 1 - in.fn(1 - t), 1e-9) << in.name << "/" << out.name << " at " << t;
    }
  }
}

TEST(EaseTest, ByNameFindsEveryEase) {
  for (const auto& ease : eases) {
    auto found = FlxEase::byName(ease.name);
    // An empty result has to end the test here, as the next line calls it.
    ASSERT_TRUE(found) << ease.name;
    EXPECT_EQ(found(0.3), ease.fn(0.3)) << ease.name;
  }
  EXPECT_FALSE(FlxEase::byName("quadinout"));
  EXPECT_FALSE(FlxEase::byName(""));
}

}  // namespace
