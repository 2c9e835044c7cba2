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
  // The judging settings of the session, added to the format after "songName"; a file
  // without them plays back with the player's settings.
  std::optional<int> safeFrames;
  std::optional<int> accuracyMod;
  // What note times and the moment a note leaves the screen are made of: the save's
  // offset, the song's offset marker (ms), the saved scroll speed (1: the chart's own)
  // and downscroll.
  std::optional<double> offset;
  std::optional<double> songOffset;
  std::optional<double> scrollSpeed;
  std::optional<bool> downscroll;

  // Compact JSON in field order, numbers as "%.15g" (non-finite ones as null).
  std::string toJsonText() const;
  // Empty when a field is missing or of the wrong kind. A missing or odd version reads as
  // "" (an older file), judging settings out of their range as absent.
  static std::optional<ReplayData> fromJson(const Dynamic& json);
  // A song time as the file gives it back: what a session is judged at, so that its
  // playback meets the same times.
  static double asStored(double time);
};
