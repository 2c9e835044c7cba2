// The frame budget on made-up times: what a frame's entries may take together, and when a
// script has taken too much of the game's time.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/lua/LuaFrameBudget.h"

namespace {

using Clock = LuaFrameBudget::Clock;
using std::chrono::milliseconds;

TEST(LuaFrameBudget, EntriesOfAFrameShareItsLimit) {
  LuaFrameBudget budget;
  budget.setFrameLimit(milliseconds(100));
  Clock::time_point now{};
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), milliseconds(1000)) << "no frame marked yet";
  budget.beginFrame(now);
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), milliseconds(100));
  budget.finish(milliseconds(60), false);
  now += milliseconds(60);
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), milliseconds(40));
  EXPECT_EQ(budget.entryLimit(now, milliseconds(10)), milliseconds(10));
  budget.finish(milliseconds(40), true);
  now += milliseconds(40);
  EXPECT_TRUE(budget.frameUsedUp());
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), milliseconds(0));
  budget.beginFrame(now);
  EXPECT_FALSE(budget.frameUsedUp());
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), milliseconds(100));
  EXPECT_FALSE(budget.overloaded()) << "one stop is not enough";
  EXPECT_EQ(budget.entryLimit(now, milliseconds(50)), milliseconds(50));
  budget.setFrameLimit(milliseconds(1000));
  EXPECT_EQ(budget.entryLimit(now, milliseconds(1000)), LuaFrameBudget::kLimitAfterStop)
      << "a second runaway costs no second long frame";
}

struct Load {
  const char* name;
  int workMs;   // one entry a frame
  int frameMs;  // the frame's wall time, work included
  bool stopped;
  int closedAtFrame;  // 0: never within the run
};

void PrintTo(const Load& load, std::ostream* os) { *os << load.name; }

class LuaFrameLoad : public ::testing::TestWithParam<Load> {};

TEST_P(LuaFrameLoad, ClosesOnlyAScriptThatKeepsTakingTheGamesTime) {
  const Load& load = GetParam();
  LuaFrameBudget budget;
  Clock::time_point now{};
  budget.finish(milliseconds(900), false);  // the set-up before the first frame is free
  budget.finish(milliseconds(1000), true);
  int closedAt = 0;
  for (int frame = 1; frame <= 2000 && !closedAt; ++frame) {
    budget.beginFrame(now);
    budget.entryLimit(now, milliseconds(1000));
    budget.finish(milliseconds(load.workMs), load.stopped);
    now += milliseconds(load.frameMs);
    if (budget.overloaded()) closedAt = frame;
  }
  EXPECT_EQ(closedAt, load.closedAtFrame);
  if (closedAt) {
    EXPECT_NE(budget.reason(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LuaFrameLoad,
    ::testing::Values(Load{"LightAt120Hz", 1, 8, false, 0},
                      // However fast the frames run, a couple of milliseconds each is free.
                      Load{"MostOfVeryFastFrames", 2, 3, false, 0},
                      Load{"AQuarterOfEachFrame", 4, 16, false, 0},
                      // 2 ms of debt a frame past the quarter: past a quarter of a second at frame 124.
                      Load{"ThreeEighthsOfEachFrame", 6, 16, false, 124},
                      Load{"OneLongFrame", 400, 420, false, 1},
                      Load{"EveryFrameAlmostASecond", 900, 920, false, 1},
                      Load{"StoppedEveryFrame", 1000, 1000, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LuaFrameBudget, WallTimeWithoutFramesPaysTheDebtToo) {
  LuaFrameBudget budget;
  Clock::time_point now{};
  budget.beginFrame(now);
  // No frames marked (a paused screen) while cheap entries come now and then.
  for (int i = 0; i < 10000; ++i) {
    budget.entryLimit(now, milliseconds(1000));
    budget.finish(milliseconds(1), false);
    now += milliseconds(100);
  }
  EXPECT_FALSE(budget.overloaded());
}

}  // namespace
