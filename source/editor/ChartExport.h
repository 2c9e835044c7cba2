#pragma once
// Where and how the editor writes chart files.
#include <filesystem>
#include <optional>
#include <string>

class ChartExport {
 public:
  // A song title names its chart and audio folders only as one path component that stays
  // inside its folder: no separator, not "." or "..". ":" and ".." within a name are fine.
  static bool isSafeTitle(const std::string& title);
  // The suggested file name: the title in lower case + ".json", separators made "_".
  static std::string suggestedName(const std::string& title);
  // The save folder's charts/ folder, used when no save dialog is available.
  static std::filesystem::path fallbackFolder();
  // Writes through a temporary file in the same folder and renames it into place, so a
  // failed write leaves no half-written file and an existing file as it was. Returns the
  // error text, or nullopt on success.
  static std::optional<std::string> writeAtomically(const std::filesystem::path& path, const std::string& text);
};
