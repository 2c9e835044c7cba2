/*
 * Filters notes through the hit test and slots each accepted one into its place in the list.
 */
#include "play/HitCandidates.h"

#include <algorithm>
#include <cstdint>

int HitCandidates::order(const Note& a, const Note& b) {
  // Strum times 1000.0 and 1000.9 give 0, a tie, while 1000.0 and 1001.5 give -1.
  return static_cast<int32_t>(a.strumTime - b.strumTime);
}

bool HitCandidates::isCandidateAt(const Note& note, double time, double safeZone) {
  return note.mustPress && !note.wasGoodHit && note.inHitWindowAt(time, safeZone);
}

void HitCandidates::considerAt(const std::shared_ptr<Note>& note, double time, double safeZone) {
  if (note && isCandidateAt(*note, time, safeZone)) insert(note);
}

void HitCandidates::insert(const std::shared_ptr<Note>& note) {
  auto later = std::find_if(list_.begin(), list_.end(), [&](const auto& entry) { return order(*entry, *note) > 0; });
  list_.insert(later, note);
}
