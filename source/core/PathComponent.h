#pragma once
// A name from a song list or a song's files that becomes one part of a file path passes
// when, joined to its folder, it stays in that folder. Dots and punctuation inside a
// name ("Wait...", "Song: Remix") are the song's own.
#include <string_view>

class PathComponent {
 public:
  // False when empty, "." or "..", or holding a separator or a control character.
  static bool isSafe(std::string_view name);
};
