#pragma once
// Where a path really leads once every link on it is followed, and whether that stays in
// a folder. Downloaded mods and song folders may carry links (archives keep them) that
// point anywhere on the machine.
#include <filesystem>
#include <optional>

class ContainedPath {
 public:
  // The real location of `path` when it exists and lies inside `folder` (both with their
  // links followed); nullopt otherwise. The folder itself counts as inside.
  static std::optional<std::filesystem::path> within(const std::filesystem::path& folder,
                                                     const std::filesystem::path& path);
  // `within`, and a regular file there.
  static std::optional<std::filesystem::path> regularFileWithin(const std::filesystem::path& folder,
                                                                const std::filesystem::path& path);
  // `within`, and a folder there.
  static bool isFolderWithin(const std::filesystem::path& folder, const std::filesystem::path& path);
};
