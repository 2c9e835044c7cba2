/*
 * Pins the limits that turn a timing difference into a rating name, and reference points of the
 * accuracy curve with the error function beside it. The rating tests change the conductor's global
 * time scale, so their fixture saves and restores it; the curve tests pass the scale as an
 * argument and need no fixture.
 */
#include <gtest/gtest.h>

#include "core/Conductor.h"
#include "play/AccuracyCurve.h"
#include "play/Ratings.h"

namespace {

class RatingsTest : public ::testing::Test {
 protected:
  void SetUp() override { savedScale_ = Conductor::timeScale; }
  void TearDown() override { Conductor::timeScale = savedScale_; }

 private:
  double savedScale_ = 1;
};

struct RatingCase {
  double timeScale;
  double diff;
  const char* expected;
};

TEST_F(RatingsTest, StrictThresholdsScaleWithTheHitWindow) {
  // At scale 1 the upper limits are 45, 90 and 135, each inclusive. Scale 0.5 halves them to 22.5,
  // 45 and 67.5, so 46 is already "bad".
  const RatingCase cases[] = {
      {1, 0, "sick"},    {1, 45, "sick"},   {1, 45.01, "good"}, {1, 90, "good"},   {1, 91, "bad"},
      {1, 135, "bad"},   {1, 135.01, "shit"}, {0.5, 22.5, "sick"}, {0.5, 23, "good"}, {0.5, 46, "bad"},
      {0.5, 68, "shit"},
  };
  for (const auto& c : cases) {
    Conductor::timeScale = c.timeScale;
    EXPECT_EQ(Ratings::CalculateRating(c.diff), c.expected) << "ts " << c.timeScale << " diff " << c.diff;
  }
}

TEST_F(RatingsTest, CustomSafeZoneOverridesTheConductorScale) {
  // Scale 0.5 alone would rate 45 as "good". Passing 166 gives scale 1 instead, and 83 gives 0.5,
  // where 46 is "bad".
  Conductor::timeScale = 0.5;
  EXPECT_EQ(Ratings::CalculateRating(45, 166.0), "sick");
  EXPECT_EQ(Ratings::CalculateRating(46, 166.0), "good");
  EXPECT_EQ(Ratings::CalculateRating(136, 166.0), "shit");
  EXPECT_EQ(Ratings::CalculateRating(46, 83.0), "bad");
}

TEST(AccuracyCurveTest, CurveReferenceValues) {
  struct Case {
    double m, ts, expected;
  };
  // At scale 1 the value is flat at 1 up to 5, reaches 0 at 65 and falls in a straight line to
  // -5.5 at 180, where it stays; 122.5 is halfway along that line, hence -2.75.
  const Case cases[] = {{5, 1, 1},          {20, 1, 0.99494}, {40, 1, 0.88065}, {65, 1, 0},
                        {122.5, 1, -2.75},  {180, 1, -5.5},   {200, 1, -5.5},   {180, 1.7, -2.18782}};
  for (const auto& c : cases)
    EXPECT_NEAR(AccuracyCurve::hitValue(c.m, c.ts), c.expected, 1e-5) << "m " << c.m << " ts " << c.ts;
  // Just past the flat top the curve drops below 1.
  EXPECT_LT(AccuracyCurve::hitValue(5.01, 1), 1.0);
  EXPECT_GT(AccuracyCurve::hitValue(5.01, 1), 0.9997);
}

TEST(AccuracyCurveTest, ErfIsOddAndNearlyZeroAtZero) {
  EXPECT_NEAR(AccuracyCurve::erf(1), 0.8427007, 1e-6);
  EXPECT_NEAR(AccuracyCurve::erf(-1), -0.8427007, 1e-6);
  EXPECT_NEAR(AccuracyCurve::erf(0), 1e-9, 1e-12);
  EXPECT_NEAR(AccuracyCurve::erf(3), 0.99997791, 1e-6);
}

}  // namespace
