#pragma once
// The per-song offset marker: an empty file "<offset>.offset" in
// "assets/data/<song in lower case>/", relative to the working directory.
#include <filesystem>
#include <optional>
#include <string>

class OffsetMarker {
 public:
  // False for anything that could leave the song's folder or name no folder at all.
  static bool isSafeComponent(const std::string& name);
  // The song's marker folder; nullopt when the song name is not one safe path component.
  static std::optional<std::filesystem::path> folderFor(const std::string& song);
  // The runtime's float text ("%.15g") + ".offset": -3 gives "-3.offset".
  static std::string fileName(double offset);
  // The song's offset: the number before ".off" of the first marker in sorted order
  // (the listing order is arbitrary). Without a marker the offset is 0 and "0.offset" is
  // created when the folder exists. An unsafe song name reads 0 and touches nothing.
  static double readOrCreate(const std::string& song);
  // Renames the marker of `from` to `to`. Never throws: a missing marker is created under
  // the new name; when the new name is taken the old marker is dropped so the folder
  // names the new offset. Each departure is traced. False when nothing could be written.
  static bool move(const std::string& song, double from, double to);
};
