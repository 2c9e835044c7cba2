#pragma once
// One free-play entry: the listed name, its week and the character of its icon.
#include <optional>
#include <string>

class SongMetadata {
 public:
  SongMetadata() = default;
  SongMetadata(std::string song, int week, std::string songCharacter)
      : songName(std::move(song)), week(week), songCharacter(std::move(songCharacter)) {}

  std::string songName;
  int week = 0;
  std::string songCharacter;

  // One line of the free-play list: "name:character:week", fields after the third ignored.
  // Nothing for a name that cannot stand as one path component of an asset id.
  static std::optional<SongMetadata> fromLine(const std::string& line);
  static bool isSafeName(const std::string& name);
};
