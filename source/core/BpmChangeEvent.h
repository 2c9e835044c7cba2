#pragma once
#include <string>

// One tempo change of the loaded chart.
struct BpmChangeEvent {
  int stepTime = 0;
  double songTime = 0;  // milliseconds
  int bpm = 0;

  bool operator==(const BpmChangeEvent&) const = default;
  std::string toString() const;
};
