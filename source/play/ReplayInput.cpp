#include "play/ReplayInput.h"

#include <cstddef>

namespace {

constexpr double dueTolerance = 1;

bool due(const std::vector<KeyEvent>& events, int cursor, double songPosition) {
  return cursor >= 0 && static_cast<size_t>(cursor) < events.size() &&
         events[static_cast<size_t>(cursor)].time - dueTolerance <= songPosition;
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

bool ReplayInput::exhausted(const ReplayData& record, int pressCursor, int releaseCursor) {
  return static_cast<size_t>(pressCursor) >= record.keyPresses.size() &&
         static_cast<size_t>(releaseCursor) >= record.keyReleases.size();
}

LaneFlags ReplayInput::advance(const ReplayData& record, int& pressCursor, int& releaseCursor, double songPosition,
                               std::array<bool, 4>& held) {
  LaneFlags frame;
  for (;;) {
    const bool pressDue = due(record.keyPresses, pressCursor, songPosition);
    const bool releaseDue = due(record.keyReleases, releaseCursor, songPosition);
    if (!pressDue && !releaseDue) break;
    const KeyEvent* press = pressDue ? &record.keyPresses[static_cast<size_t>(pressCursor)] : nullptr;
    const KeyEvent* release = releaseDue ? &record.keyReleases[static_cast<size_t>(releaseCursor)] : nullptr;
    // Presses of a frame were recorded before its releases.
    if (press && (!release || press->time <= release->time)) {
      auto lane = laneOf(press->key);
      if (lane && frame.pressed[*lane]) break;
      ++pressCursor;
      if (!lane) continue;
      frame.pressed[*lane] = true;
      frame.pressTime[*lane] = press->time;
      held[*lane] = true;
    } else {
      ++releaseCursor;
      auto lane = laneOf(release->key);
      if (!lane) continue;
      frame.released[*lane] = true;
      held[*lane] = false;
    }
  }
  frame.held = held;
  return frame;
}
