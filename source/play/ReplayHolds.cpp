/*
 * Records each lane's open hold and finished spans, and searches both for the first held moment in
 * a window.
 */
#include "play/ReplayHolds.h"

#include <algorithm>
#include <limits>

void ReplayHolds::press(int lane, double time) {
  // A repeated press keeps the first start time.
  if (valid(lane) && !lanes_[lane].since) lanes_[lane].since = time;
}

void ReplayHolds::release(int lane, double time) {
  if (!valid(lane) || !lanes_[lane].since) return;
  lanes_[lane].spans.emplace_back(*lanes_[lane].since, time);
  lanes_[lane].since.reset();
}

bool ReplayHolds::held(int lane) const { return valid(lane) && lanes_[lane].since.has_value(); }

std::optional<double> ReplayHolds::firstHeldWithin(int lane, double from, double to) const {
  if (!valid(lane)) return std::nullopt;
  std::optional<double> first;
  const auto consider = [&](double start, double end) {
    // Spans that merely touch an edge do not count. A hold from 100 to 200 in the window 150 to
    // 300 gives 150.
    if (!(start < to && end > from)) return;
    const double at = std::max(start, from);
    if (!first || at < *first) first = at;
  };
  const Lane& l = lanes_[lane];
  for (const auto& [start, end] : l.spans) consider(start, end);
  if (l.since) consider(*l.since, std::numeric_limits<double>::infinity());
  return first;
}

// An open hold is never forgotten, however old.
void ReplayHolds::forgetBefore(double time) {
  for (auto& l : lanes_) std::erase_if(l.spans, [time](const auto& s) { return s.second < time; });
}
