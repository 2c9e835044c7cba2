#include "play/ReplayHolds.h"

#include <algorithm>

void ReplayHolds::press(int lane, double time) {
  if (valid(lane) && !lanes_[lane].since) lanes_[lane].since = time;
}

void ReplayHolds::release(int lane, double time) {
  if (!valid(lane) || !lanes_[lane].since) return;
  lanes_[lane].spans.emplace_back(*lanes_[lane].since, time);
  lanes_[lane].since.reset();
}

bool ReplayHolds::held(int lane) const { return valid(lane) && lanes_[lane].since.has_value(); }

bool ReplayHolds::heldWithin(int lane, double from, double to, double now) const {
  if (!valid(lane)) return false;
  const auto overlaps = [&](double start, double end) { return start < to && std::min(end, now) > from; };
  const Lane& l = lanes_[lane];
  if (l.since && overlaps(*l.since, now)) return true;
  return std::any_of(l.spans.begin(), l.spans.end(), [&](const auto& s) { return overlaps(s.first, s.second); });
}

void ReplayHolds::forgetBefore(double time) {
  for (auto& l : lanes_) std::erase_if(l.spans, [time](const auto& s) { return s.second < time; });
}
