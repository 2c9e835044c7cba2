#pragma once
// Names from song folders and lists that become one part of a file path: a name passes
// when, joined to its folder, it stays in that folder. Dots inside ("Wait...") and
// punctuation are a song's own business.
#include <string_view>

class PathComponent {
 public:
  // False when empty, "." or "..", or holding a separator or a control character.
  static bool isSafe(std::string_view name);
};
