#pragma once
// How much of the game's time one script takes. Each frame's entries together get at most
// the frame limit; an entry that would start past it is skipped. A script that keeps
// taking more than a quarter of the wall time (and more than a small allowance a frame,
// however fast the frames run) runs up a debt; past a quarter of a second of it, or at its
// second stop for running past an entry's limit, the script is overloaded, for its owner to
// close. After a first stop each entry gets a tenth of a second at most, so a second
// runaway costs no second long frame. Until the first frame is marked (a script's set-up) nothing counts.
#include <chrono>

class LuaFrameBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFrameAllowance = std::chrono::milliseconds(2);
  static constexpr Clock::duration kDebtLimit = std::chrono::milliseconds(250);
  static constexpr int kWallShare = 4;  // one part in this of the wall time is free
  static constexpr int kStopsToClose = 2;
  static constexpr Clock::duration kLimitAfterStop = std::chrono::milliseconds(100);

  void setFrameLimit(Clock::duration limit) { frameLimit_ = limit; }
  Clock::duration frameLimit() const { return frameLimit_; }

  void beginFrame(Clock::time_point now);
  // What the next entry may take, at most `entryBudget`: nothing once the frame's is used up.
  Clock::duration entryLimit(Clock::time_point now, Clock::duration entryBudget);
  // An entry that took `used`; one stopped at its limit counts as a stop, not as load.
  void finish(Clock::duration used, bool stopped);

  bool frameUsedUp() const { return framing_ && frameUsed_ >= frameLimit_; }
  bool overloaded() const { return reason_ != nullptr; }
  // Why the script is overloaded, for the log; null while it is not.
  const char* reason() const { return reason_; }

 private:
  void credit(Clock::time_point now, Clock::duration floor);

  Clock::duration frameLimit_ = std::chrono::seconds(1);
  Clock::duration frameUsed_{};
  Clock::duration debt_{};
  Clock::time_point lastCredit_{};
  int stops_ = 0;
  bool framing_ = false;
  const char* reason_ = nullptr;
};
