#pragma once
// The per-song offset marker: an empty file "<offset>.offset" in
// "assets/data/<song in lower case>/", relative to the working directory.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class OffsetMarker {
 public:
  // False for anything that could leave the song's folder or name no folder at all.
  static bool isSafeComponent(const std::string& name);
  // The song's marker folder; nullopt when the song name is not one safe path component.
  static std::optional<std::filesystem::path> folderFor(const std::string& song);
  // The runtime's float text ("%.15g") + ".offset": -3 gives "-3.offset".
  static std::string fileName(double offset);
  // The offset a marker's file name stands for: "<number>.offset", the number an optional
  // "-", digits and an optional "." with digits, finite. nullopt for any other name.
  static std::optional<double> parseName(const std::string& fileName);
  // The song's offset: the number of the first marker in sorted order (the listing order
  // is arbitrary); files that are not markers are ignored. Without a marker the offset is
  // 0 and "0.offset" is created when the folder exists. The marker read (or created) is
  // kept for move(). An unsafe song name, or a folder that leads out of the data folder,
  // reads 0 and touches nothing.
  static double readOrCreate(const std::string& song);
  // Renames the marker last read for the song (else its first marker named `from`) to
  // `to`, and drops the song's other markers, so the next read gives `to`. Never throws:
  // a missing marker is created under the new name; when the new name is taken the old
  // marker is dropped. Each departure is traced. False when nothing could be written.
  static bool move(const std::string& song, double from, double to);

 private:
  // A new empty marker; false when anything, a link included, already has its name.
  static bool create(const std::filesystem::path& marker);
  // The song's markers, sorted by name, with their offsets.
  static std::vector<std::pair<std::string, double>> markersIn(const std::filesystem::path& folder);
  inline static std::filesystem::path lastRead_;
};
