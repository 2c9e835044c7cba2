/*
 * Decides whether a path may be used as song data: it must lie inside the data folder once links
 * are followed. Refusals are traced, and callers get an empty or false result.
 */
#include "core/SongDataFolder.h"

#include "engine/assets/ContainedPath.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

namespace {

void traceRefusal(const fs::path& path) {
  ZV_TRACE("Refused " + path.string() + ": it leads outside " + SongDataFolder::kPath);
}

}  // namespace

std::optional<fs::path> SongDataFolder::regularFile(const fs::path& path) {
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as no
  // file.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  if (ContainedPath::regularFileWithin(kPath, path)) return path;
  traceRefusal(path);
  return std::nullopt;
}

bool SongDataFolder::mayHold(const fs::path& folder) {
  std::error_code error;
  // Looks at the link itself, so a dangling link is not taken for a free place.
  if (fs::symlink_status(folder, error).type() == fs::file_type::not_found) return true;
  if (ContainedPath::isFolderWithin(kPath, folder)) return true;
  traceRefusal(folder);
  return false;
}
