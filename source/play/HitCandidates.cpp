#include "play/HitCandidates.h"

#include <algorithm>
#include <cstdint>

int HitCandidates::order(const Note& a, const Note& b) {
  return static_cast<int32_t>(a.strumTime - b.strumTime);
}

bool HitCandidates::isCandidate(const Note& note) {
  return note.canBeHit && note.mustPress && !note.tooLate;
}

void HitCandidates::consider(const std::shared_ptr<Note>& note) {
  if (!note || !isCandidate(*note)) return;
  auto later = std::find_if(list_.begin(), list_.end(), [&](const auto& entry) { return order(*entry, *note) > 0; });
  list_.insert(later, note);
}
