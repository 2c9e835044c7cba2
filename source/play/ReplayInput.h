#pragma once
// Turns a replay record back into the recorded frames of a playback frame.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ReplayData.h"

// One recorded frame: the lanes pressed and released at one song time, lane 0 left,
// 1 down, 2 up, 3 right. A frame's presses were recorded before its releases.
struct ReplayMoment {
  double time = 0;
  std::array<bool, 4> pressed{};
  std::array<bool, 4> released{};
};

class ReplayInput {
 public:
  // "left" 0, "down" 1, "up" 2, "right" 3; nullopt for any other name.
  static std::optional<int> laneOf(const std::string& key);
  static const char* laneName(int lane);
  // Whether any of the four lanes is set.
  static bool anyLane(const std::array<bool, 4>& lanes);

  // Every recorded frame due at songPosition, earliest first, advancing the cursors
  // past its events. Events that share a time were one frame when recorded and stay
  // one here; an event is due from 1 ms before its time. Unknown lane names are skipped.
  static std::vector<ReplayMoment> dueMoments(const ReplayData& record, int& pressCursor, int& releaseCursor,
                                              double songPosition);

  static bool exhausted(const ReplayData& record, int pressCursor, int releaseCursor);
};
