/*
 * Walks the recorded presses and releases in step and groups those that share a time into one
 * moment. The caller keeps the two cursors, so each call carries on where the last one stopped.
 */
#include "play/ReplayInput.h"

#include <algorithm>
#include <cstddef>

namespace {

// In milliseconds: an event at 1000 is due from song position 999.
constexpr double dueTolerance = 1;

const KeyEvent* next(const std::vector<KeyEvent>& events, int cursor) {
  return cursor >= 0 && static_cast<size_t>(cursor) < events.size() ? &events[static_cast<size_t>(cursor)] : nullptr;
}

// Moves the cursor past every event at `time`, marking their lanes.
void take(const std::vector<KeyEvent>& events, int& cursor, double time, std::array<bool, 4>& lanes) {
  // Exact equality groups only events stored with the same time. The cursor also passes keys that
  // name no lane, so they cannot block playback.
  for (const KeyEvent* e = next(events, cursor); e && e->time == time; e = next(events, cursor)) {
    ++cursor;
    if (auto lane = ReplayInput::laneOf(e->key)) lanes[*lane] = true;
  }
}

}  // namespace

std::optional<int> ReplayInput::laneOf(const std::string& key) {
  if (key == "left") return 0;
  if (key == "down") return 1;
  if (key == "up") return 2;
  if (key == "right") return 3;
  return std::nullopt;
}

const char* ReplayInput::laneName(int lane) {
  static constexpr const char* names[] = {"left", "down", "up", "right"};
  return lane >= 0 && lane < 4 ? names[lane] : "";
}

bool ReplayInput::anyLane(const std::array<bool, 4>& lanes) {
  return std::find(lanes.begin(), lanes.end(), true) != lanes.end();
}

// True once both cursors have passed their lists; a negative cursor counts as 0.
bool ReplayInput::exhausted(const ReplayData& record, int pressCursor, int releaseCursor) {
  return static_cast<size_t>(std::max(pressCursor, 0)) >= record.keyPresses.size() &&
         static_cast<size_t>(std::max(releaseCursor, 0)) >= record.keyReleases.size();
}

std::vector<ReplayMoment> ReplayInput::dueMoments(const ReplayData& record, int& pressCursor, int& releaseCursor,
                                                  double songPosition) {
  std::vector<ReplayMoment> moments;
  pressCursor = std::max(pressCursor, 0);
  releaseCursor = std::max(releaseCursor, 0);
  for (;;) {
    const KeyEvent* press = next(record.keyPresses, pressCursor);
    const KeyEvent* release = next(record.keyReleases, releaseCursor);
    if (!press && !release) break;
    // The earlier of the two next events, or the one that is left when the other list has run out.
    const double time = !release ? press->time : !press ? release->time : std::min(press->time, release->time);
    // A time that is not a number never comes due, nor does what follows it.
    if (!(time - dueTolerance <= songPosition)) break;
    ReplayMoment moment;
    moment.time = time;
    // The time came from one of the two lists, so at least one cursor advances and the loop ends.
    take(record.keyPresses, pressCursor, time, moment.pressed);
    take(record.keyReleases, releaseCursor, time, moment.released);
    moments.push_back(moment);
  }
  return moments;
}
