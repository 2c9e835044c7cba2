#pragma once
// Text tables as trimmed lines, integer ranges, the difficulty name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CoolUtil {
 public:
  static const std::vector<std::string> difficultyArray;

  // A table far past any the game writes (a downloaded song's dialogue is one): every
  // line becomes a string of its own, so a file of newlines would cost dozens of times its size.
  static constexpr std::uintmax_t kMaxTableBytes = 1u << 20;

  // Raises AssetNotFoundError when the text asset does not exist; a table past
  // kMaxTableBytes reads as one empty line, with a trace.
  static std::vector<std::string> coolTextFile(const std::string& id);
  // Trimmed, split at every "\n" (empty pieces kept), each piece trimmed.
  static std::vector<std::string> coolStringFile(const std::string& text);
  // [min, max) ascending.
  static std::vector<int> numberArray(int max, int min = 0);
  // Empty for a difficulty outside the table.
  static std::optional<std::string> difficultyString();
};
