#pragma once
// The recorded hold of each lane as time spans, so a replayed hold reaches the sustain
// pieces whose hit window it overlaps, however the playback frames fall.
#include <array>
#include <optional>
#include <utility>
#include <vector>

class ReplayHolds {
 public:
  void press(int lane, double time);
  void release(int lane, double time);
  bool held(int lane) const;
  // Whether the lane was held at some moment in (from, to) up to `now`: a held frame
  // inside the window, as a live frame grid would have seen it.
  bool heldWithin(int lane, double from, double to, double now) const;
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
