/*
 * Keeps a running debt: finish adds an entry's time to it, and beginFrame and entryLimit pay it
 * down through credit. Both move lastCredit_ on, so no stretch of wall time pays twice.
 */
#include "engine/lua/LuaFrameBudget.h"

#include <algorithm>

void LuaFrameBudget::beginFrame(Clock::time_point now) {
  credit(now, kFrameAllowance);
  frameUsed_ = {};
  framing_ = true;
}

// The wall time since the last credit pays the debt at one part in kWallShare.
void LuaFrameBudget::credit(Clock::time_point now, Clock::duration floor) {
  // A 16 ms gap pays 4 ms. At a frame start a 4 ms gap would pay 1 ms, so the 2 ms floor applies.
  if (framing_) debt_ = std::max(Clock::duration::zero(), debt_ - std::max((now - lastCredit_) / kWallShare, floor));
  lastCredit_ = now;
}

LuaFrameBudget::Clock::duration LuaFrameBudget::entryLimit(Clock::time_point now, Clock::duration entryBudget) {
  credit(now, Clock::duration::zero());
  if (!framing_) return entryBudget;
  if (stops_ > 0) entryBudget = std::min(entryBudget, kLimitAfterStop);
  return std::clamp(frameLimit_ - frameUsed_, Clock::duration::zero(), entryBudget);
}

void LuaFrameBudget::finish(Clock::duration used, bool stopped) {
  frameUsed_ += used;
  if (!framing_) return;
  if (stopped) {
    if (++stops_ >= kStopsToClose && !reason_) reason_ = "it ran past its time limit twice";
    return;
  }
  debt_ += used;
  if (debt_ > kDebtLimit && !reason_) reason_ = "it kept taking more than a quarter of the game's time";
}
