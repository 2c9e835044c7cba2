/*
 * Resolves the folder and the path to their canonical forms, then accepts the path only if the
 * folder's components are a prefix of its own. The two narrower checks run that test first and
 * query the file system about the resolved location, not the path they were given.
 */
#include "engine/assets/ContainedPath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> ContainedPath::within(const fs::path& folder, const fs::path& path) {
  std::error_code error;
  const fs::path base = fs::canonical(folder, error);
  // canonical() fails on anything that does not exist, so a missing folder or path is refused here
  // and below.
  if (error) return std::nullopt;
  const fs::path real = fs::canonical(path, error);
  if (error) return std::nullopt;
  // Component by component: "/game/assets-old" is not inside "/game/assets".
  const auto [baseEnd, realEnd] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  if (baseEnd != base.end()) return std::nullopt;
  return real;
}

std::optional<fs::path> ContainedPath::regularFileWithin(const fs::path& folder, const fs::path& path) {
  auto real = within(folder, path);
  std::error_code error;
  if (!real || !fs::is_regular_file(*real, error)) return std::nullopt;
  return real;
}

bool ContainedPath::isFolderWithin(const fs::path& folder, const fs::path& path) {
  auto real = within(folder, path);
  std::error_code error;
  return real && fs::is_directory(*real, error);
}
