/*
 * Checks the ranges, odds and repeatability of FlxRandom. Each generator gets a fixed seed, so the
 * draws are the same in each run and the statistical bounds do not fail now and then.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/random/FlxRandom.h"

namespace {

TEST(Random, IntRangeIncludesBothEnds) {
  struct Case {
    int min, max;
  };
  // {3, 1} gives the ends in reverse order and {5, 5} holds a single value.
  const Case cases[] = {{1, 3}, {0, 1}, {-2, 2}, {3, 1}, {5, 5}};
  FlxRandom random(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = random.intRange(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // Each value of the range must turn up: {-2, 2} has 2 - (-2) + 1 = 5 of them.
    EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
  }
}

TEST(Random, WholeIntRangeDoesNotOverflow) {
  FlxRandom random(11);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // This range holds 2^32 values, a count that does not fit an int.
    int v = random.intRange(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIsHalfOpen) {
  FlxRandom random(3);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  double lowest = 1, highest = 0;
  for (int i = 0; i < 5000; ++i) {
    double v = random.floatRange(0.1, 0.2);
    ASSERT_GE(v, 0.1);
    ASSERT_LT(v, 0.2);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.101);
  EXPECT_GT(highest, 0.199);
  // With equal ends a half-open range would be empty; the end itself is returned.
  EXPECT_EQ(random.floatRange(4, 4), 4);
}

TEST(Random, ChanceEndsAndOneDrawEach) {
  FlxRandom a(99), b(99);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_FALSE(a.chance(0));
    ASSERT_TRUE(a.chance(100));
  }
  // chance() always consumes a draw, so the sequences stay in step.
  for (int i = 0; i < 2000; ++i) b.floatRange(0, 100);
  // a has used 2 x 1000 draws and b 2000, so the next values agree only if chance(0) and
  // chance(100) used theirs.
  EXPECT_EQ(a.intRange(0, 1000000), b.intRange(0, 1000000));

  FlxRandom c(5);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += c.chance(25) ? 1 : 0;
  // 25% of 10000 is 2500; the standard deviation is about 43, so 250 is a wide margin.
  EXPECT_NEAR(hits, 2500, 250);
}

TEST(Random, SameSeedSameSequence) {
  FlxRandom a(1234), b(1234), other(1235);
  std::vector<int> first, second, third;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.intRange(0, 1000));
    second.push_back(b.intRange(0, 1000));
    third.push_back(other.intRange(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  // Setting the seed again restarts the sequence, even after 50 draws.
  a.setSeed(1234);
  EXPECT_EQ(a.seed(), 1234u);
  EXPECT_EQ(a.intRange(0, 1000), first[0]);
}

TEST(Random, GetObjectPicksEveryItem) {
  FlxRandom random(8);
  const std::vector<std::string> items = {"a", "b", "c"};
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) seen.insert(random.getObject(items));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_THROW(random.getObject(std::vector<int>{}), std::out_of_range);
}

}  // namespace
