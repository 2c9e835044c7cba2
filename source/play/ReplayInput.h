#pragma once
// Turns a replay record back into the lane flags of one frame of playback.
#include <array>
#include <optional>
#include <string>

#include "core/ReplayData.h"

// Lane flags of one frame, lane 0 left, 1 down, 2 up, 3 right.
struct LaneFlags {
  std::array<bool, 4> pressed{};
  std::array<bool, 4> released{};
  std::array<bool, 4> held{};
  // The recorded time of the press replayed this frame in each lane.
  std::array<double, 4> pressTime{};
};

class ReplayInput {
 public:
  // "left" 0, "down" 1, "up" 2, "right" 3; nullopt for any other name.
  static std::optional<int> laneOf(const std::string& key);
  static const char* laneName(int lane);

  // Replays, in recorded time order, every press and release due at songPosition,
  // advancing the cursors past them. An event is due from 1 ms before its recorded
  // time, so it lands in the frame it was recorded in. A second press of a lane
  // already pressed this frame waits for the next frame. `held` carries each lane's
  // hold from frame to frame: down from its press until its release.
  static LaneFlags advance(const ReplayData& record, int& pressCursor, int& releaseCursor, double songPosition,
                           std::array<bool, 4>& held);

  static bool exhausted(const ReplayData& record, int pressCursor, int releaseCursor);
};
