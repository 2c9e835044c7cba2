#pragma once
// What the replay browser knows of the replay folder: its entries in code-unit order,
// each entry's row label, and whether it can be played back (and why not).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Replay.h"

struct ReplayEntry {
  std::string fileName;
  std::string label;
  std::shared_ptr<Replay> replay;  // the record as read; defaults when unreadable
  std::string refusal;             // empty when the replay can be played back

  bool playable() const { return refusal.empty(); }
};

class ReplayCatalog {
 public:
  // The names of every entry of `folder` (files and folders), sorted; empty when the
  // folder is missing.
  static std::vector<std::string> listNames(const std::filesystem::path& folder);
  // Reads one entry of Replay::folder under the working directory.
  static ReplayEntry describe(const std::string& fileName);

  // The file name up to the first "time" (all of it without one).
  static std::string namePart(const std::string& fileName);
  // "HARD" for 2, "EASY" for 0, "NORMAL" otherwise.
  static std::string difficultyWord(int songDiff);
  // One path component: no separators, no "..", no control characters, not empty.
  static bool isSafeSongName(const std::string& name);
  // Empty for a record that may be played back, else the reason shown to the player.
  static std::string refusalFor(const Replay& replay);
};
