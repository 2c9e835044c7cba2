#pragma once
// The hold of each lane as time spans, from a press to its release, so a hold reaches
// the sustain pieces whose hit window it overlaps however the frames fall, live or
// played back.
#include <array>
#include <optional>
#include <utility>
#include <vector>

class ReplayHolds {
 public:
  void press(int lane, double time);
  void release(int lane, double time);
  bool held(int lane) const;
  // The first moment in (from, to) at which the lane is held, by the spans known so far
  // (a hold still on runs on); `from` itself when a hold began before it.
  std::optional<double> firstHeldWithin(int lane, double from, double to) const;
  // Forgets spans that ended before `time`.
  void forgetBefore(double time);

 private:
  struct Lane {
    std::optional<double> since;
    std::vector<std::pair<double, double>> spans;
  };
  static bool valid(int lane) { return lane >= 0 && lane < 4; }
  std::array<Lane, 4> lanes_;
};
