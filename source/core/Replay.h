#pragma once
// One replay in memory, and its file in assets/replays/ under the working directory.
#include <memory>
#include <string>

#include "core/ReplayData.h"

class Replay {
 public:
  static const std::string version;
  static const std::string folder;

  explicit Replay(std::string path);

  // Loads `path` from the replay folder; an unreadable file leaves the initial record.
  static std::shared_ptr<Replay> LoadReplay(const std::string& path);

  // Writes the record with the play parameters of now. A failure is a trace line only.
  void SaveReplay();
  void LoadFromJSON();

  // The song name as it may stand in a file name: separators, "..", ":", characters
  // the file system refuses and control characters become "_"; a safe name is unchanged.
  static std::string safeFileName(const std::string& song);
  // "%Y-%m-%d %H:%M:%S" in local time.
  static std::string localTimeText(double epochMilliseconds);

  std::string path;
  ReplayData replay;
  // Set by LoadFromJSON when the file was read and parsed; the record is then the file's.
  bool readable = false;
};
