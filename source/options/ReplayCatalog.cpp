/*
 * Turns the names in a replay folder into entries for the browser, each with a label and a refusal
 * that is empty when playback is allowed.
 */
#include "options/ReplayCatalog.h"

#include <algorithm>

#include "core/PathComponent.h"

namespace fs = std::filesystem;

std::vector<std::string> ReplayCatalog::listNames(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error_code the iterator does not throw: a folder that cannot be opened gives an empty
  // list, and a failing step ends the loop.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first match counts, wherever it is: "bedtime-time5" gives "bed".
std::string ReplayCatalog::namePart(const std::string& fileName) { return fileName.substr(0, fileName.find("time")); }

std::string ReplayCatalog::difficultyWord(int songDiff) {
  if (songDiff == 2) return "HARD";
  if (songDiff == 0) return "EASY";
  return "NORMAL";
}

bool ReplayCatalog::isSafeSongName(const std::string& name) { return PathComponent::isSafe(name); }

std::string ReplayCatalog::refusalFor(const Replay& replay) {
  // Tested first, since an unreadable record holds only defaults and its other fields say nothing
  // about the file.
  if (!replay.readable) return "Unreadable: not a replay file";
  if (!isSafeSongName(replay.replay.songName)) return "Cannot play: the song name is not valid";
  if (replay.replay.songDiff < 0 || replay.replay.songDiff > 2) return "Cannot play: the difficulty is not valid";
  return "";
}

ReplayEntry ReplayCatalog::describe(const std::string& fileName) {
  ReplayEntry entry;
  entry.fileName = fileName;
  entry.replay = Replay::LoadReplay(fileName);
  entry.refusal = refusalFor(*entry.replay);
  std::string word = difficultyWord(entry.replay->replay.songDiff);
  // An unreadable record also has a refusal, so it must be tested before playable() to keep its
  // own word.
  if (!entry.replay->readable) word = "UNREADABLE";
  else if (!entry.playable()) word = "INVALID";
  entry.label = namePart(fileName) + " " + word;
  return entry;
}
