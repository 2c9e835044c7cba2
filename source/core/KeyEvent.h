#pragma once
#include <string>

// One lane press or release of a replay.
struct KeyEvent {
  std::string key;   // "left", "down", "up" or "right"
  double time = 0;   // song position, ms

  bool operator==(const KeyEvent&) const = default;
};
