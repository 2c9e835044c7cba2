/*
 * Checks that a clock put in as the current one is read until a null restores the system clock,
 * and how parsed JSON values convert, including missing fields.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Dynamic.h"

namespace {

TEST(ClockTest, InjectedFakeClockDrivesCurrentUntilRestored) {
  auto fake = std::make_shared<FakeClock>(10.0, 1000.0);
  Clock::setCurrent(fake);
  EXPECT_EQ(&Clock::current(), fake.get());
  // Sleeping on the fake moves its time on: 10 + 0.25 + 0.75 = 11 seconds.
  Clock::current().sleep(0.25);
  fake->advance(0.75);
  EXPECT_DOUBLE_EQ(Clock::current().seconds(), 11.0);
  EXPECT_DOUBLE_EQ(Clock::current().epochMilliseconds(), 1000.0 + 11000.0);
  // The current clock is shared by the whole program, so the fake would otherwise stay in place
  // for later tests.
  Clock::setCurrent(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::current()), nullptr);
  EXPECT_GE(Clock::current().seconds(), 0.0);
}

TEST(DynamicTest, ConversionsFollowTheRuntimeRules) {
  const Dynamic record = Dynamic::parse(R"({"b":true,"i":-7,"f":-2.9,"s":"x","n":null,"z":2,"a":1})");
  EXPECT_EQ(dyn::toInt(dyn::field(record, "f")), -2);  // toward zero
  EXPECT_EQ(dyn::toInt(dyn::field(record, "i")), -7);
  EXPECT_TRUE(dyn::toBool(dyn::field(record, "b")));
  EXPECT_FALSE(dyn::toBool(dyn::field(record, "missing")));
  EXPECT_TRUE(dyn::isNull(dyn::field(record, "n")));
  EXPECT_TRUE(dyn::isNull(dyn::field(Dynamic(3), "n")));
  // A number is not turned into text; the fallback comes back instead.
  EXPECT_EQ(dyn::toString(dyn::field(record, "i"), "fallback"), "fallback");
  EXPECT_EQ(record.dump(), R"({"b":true,"i":-7,"f":-2.9,"s":"x","n":null,"z":2,"a":1})");  // declared order
}

}  // namespace
