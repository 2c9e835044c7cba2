#pragma once
// The replay record; its fields in file order.
#include <optional>
#include <string>
#include <vector>

#include "core/KeyEvent.h"
#include "engine/core/Dynamic.h"

struct ReplayData {
  std::string timestamp;  // local time, "%Y-%m-%d %H:%M:%S"
  std::vector<KeyEvent> keyPresses;
  std::vector<KeyEvent> keyReleases;
  std::string replayGameVer;
  int songDiff = 1;
  std::string songName = "Tutorial";

  // Compact JSON in field order, numbers as "%.15g" (non-finite ones as null).
  std::string toJsonText() const;
  // Empty when a field is missing or of the wrong kind.
  static std::optional<ReplayData> fromJson(const Dynamic& json);
};
