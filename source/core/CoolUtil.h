#pragma once
// Text tables as trimmed lines, integer ranges, the difficulty name.
#include <optional>
#include <string>
#include <vector>

class CoolUtil {
 public:
  static const std::vector<std::string> difficultyArray;

  // Raises AssetNotFoundError when the text asset does not exist.
  static std::vector<std::string> coolTextFile(const std::string& id);
  // Trimmed, split at every "\n" (empty pieces kept), each piece trimmed.
  static std::vector<std::string> coolStringFile(const std::string& text);
  // [min, max) ascending.
  static std::vector<int> numberArray(int max, int min = 0);
  // Empty for a difficulty outside the table.
  static std::optional<std::string> difficultyString();
};
