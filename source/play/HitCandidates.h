#pragma once
// The notes one press can hit, earliest first. Notes less than 1 ms apart count as
// equal and keep the order they were met in.
#include <memory>
#include <vector>

#include "stage/Note.h"

class HitCandidates {
 public:
  // trunc(a.strumTime - b.strumTime) as a 32-bit integer: < 0 puts a first.
  static int order(const Note& a, const Note& b);
  // An unhit player note, sustain pieces included, inside its hit window at song time
  // `time`: live and replayed presses alike are judged at the time the record keeps.
  static bool isCandidateAt(const Note& note, double time, double safeZone);
  // What getKeyPresses reports for a candidate count: one note tolerates two lanes.
  static int keyPressCount(int candidates) { return candidates == 1 ? 2 : candidates; }

  // Adds the note when it is a candidate. The order above is not a strict weak
  // ordering, so no standard sort: the note goes before the first entry at least
  // 1 ms later than it, else last.
  void considerAt(const std::shared_ptr<Note>& note, double time, double safeZone);

  const std::vector<std::shared_ptr<Note>>& list() const { return list_; }
  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }
  const std::shared_ptr<Note>& operator[](size_t i) const { return list_[i]; }

 private:
  void insert(const std::shared_ptr<Note>& note);
  std::vector<std::shared_ptr<Note>> list_;
};
