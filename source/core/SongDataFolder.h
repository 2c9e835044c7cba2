#pragma once
// The data folder that song files are read from directly, not through the asset libraries
// (offset markers, the modchart script and its images): "assets/data" under the working
// folder. A downloaded song's folder, or a file in it, may be a link that leads anywhere.
#include <filesystem>
#include <optional>

class SongDataFolder {
 public:
  static constexpr const char* kPath = "assets/data";

  // The path when it is a regular file that, links followed, lies inside the data folder;
  // nullopt otherwise, with a trace when it leads out.
  static std::optional<std::filesystem::path> regularFile(const std::filesystem::path& path);
  // True when nothing stands at `folder` yet, or it is a folder that, links followed, lies
  // inside the data folder; a trace when it leads out.
  static bool mayHold(const std::filesystem::path& folder);
};
