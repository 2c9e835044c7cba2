/*
 * Collects hold and miss events from the living player notes, then sorts them into one timeline.
 */
#include "play/DueNotes.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Ranked {
  DueNote due;
  // Place in the group, used as the last tie-break because std::sort does not keep equal elements
  // in order.
  size_t order;
};

}  // namespace

std::vector<DueNote> DueNotes::until(FlxTypedGroup<Note>& notes, const ReplayHolds& holds, double safeZone,
                                     double time, const Crossing& crossing) {
  std::vector<Ranked> ranked;
  size_t order = 0;
  notes.forEachAlive([&](const std::shared_ptr<Note>& note) {
    ++order;
    if (!note->mustPress) return;
    // A piece already hit cannot be held again, but it still reaches the crossing test below.
    if (note->isSustainNote && !note->wasGoodHit) {
      // The window a press sees the piece in: from half a zone early to a zone late.
      const auto held =
          holds.firstHeldWithin(std::abs(note->noteData), note->strumTime - 0.5 * safeZone, note->strumTime + safeZone);
      if (held && *held <= time) ranked.push_back({{*held, true, note}, order});
    }
    const double gone = crossing(*note);
    if (gone < time) ranked.push_back({{gone, false, note}, order});
  });
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.due.time != b.due.time) return a.due.time < b.due.time;
    if (a.due.held != b.due.held) return a.due.held;
    return a.order < b.order;
  });
  std::vector<DueNote> due;
  due.reserve(ranked.size());
  for (auto& r : ranked) due.push_back(std::move(r.due));
  return due;
}
