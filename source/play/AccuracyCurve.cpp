/*
 * Turns a timing error into an accuracy weight with an error-function curve, and counts entries of
 * the loaded chart.
 */
#include "play/AccuracyCurve.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "play/PlayState.h"

// The polynomial holds for x >= 0 only, so it runs on |x| and the sign is put back at the end, as
// erf is odd.
double AccuracyCurve::erf(double x) {
  const double ax = std::fabs(x);
  const double t = 1.0 / (1.0 + p * ax);
  const double y = 1.0 - (((((a5 * t + a4) * t + a3) * t + a2) * t + a1) * t) * std::exp(-ax * ax);
  return x < 0 ? -y : y;
}

// With ts = 1 the value is 1 up to 5 ms, falls along erf to 0 at 65 ms, then in a straight line to
// -5.5 at 180 ms: 122.5 ms gives 57.5 * -5.5 / 115 = -2.75.
double AccuracyCurve::hitValue(double m, double ts) {
  const double w = std::pow(ts, 0.75);
  const double zero = 65 * w;
  const double dev = 22.7 * w;
  const double boo = 180 * ts;
  if (m <= 5 * ts) return 1;
  if (m <= zero) return erf((zero - m) / dev);
  if (m <= boo) return (m - zero) * -5.5 / (boo - zero);
  return -5.5;
}

namespace {

template <typename Visit>
void forEachEntry(Visit visit) {
  // Without a loaded song nothing is visited and the counters return 0.
  if (!PlayState::SONG) return;
  for (const auto& section : PlayState::SONG->notes)
    for (const auto& entry : section.sectionNotes) visit(section, entry);
}

}  // namespace

int AccuracyCurve::getNotes() {
  int count = 0;
  forEachEntry([&](const SectionData&, const ChartNote& entry) {
    if (entry.size() > 1 && static_cast<int>(entry[1]) <= 0) ++count;
  });
  return count;
}

int AccuracyCurve::getHolds() {
  int count = 0;
  forEachEntry([&](const SectionData& section, const ChartNote& entry) {
    ZV_TRACE(section.toJson().dump());
    ZV_TRACE(Dynamic(entry).dump());
    if (entry.size() > 1 && static_cast<int>(entry[1]) > 0) ++count;
  });
  return count;
}

int AccuracyCurve::getMapMaxScore() { return getNotes() * 350; }
