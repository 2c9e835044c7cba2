/*
 * Helpers without state of their own: text tables come from the assets and are split into lines,
 * and the difficulty name follows PlayState's current setting.
 */
#include "core/CoolUtil.h"

#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "play/PlayState.h"

const std::vector<std::string> CoolUtil::difficultyArray = {"EASY", "NORMAL", "HARD"};

std::vector<std::string> CoolUtil::coolTextFile(const std::string& id) {
  auto text = Assets::getTextUpTo(id, kMaxTableBytes);
  if (!text) {
    ZV_TRACE("Text table " + id + " is larger than " + std::to_string(kMaxTableBytes >> 20) + " MB; read as empty");
    return coolStringFile("");
  }
  return coolStringFile(*text);
}

std::vector<std::string> CoolUtil::coolStringFile(const std::string& text) {
  std::vector<std::string> lines;
  const std::string trimmed = fmt::trim(text);
  size_t start = 0;
  while (true) {
    size_t end = trimmed.find('\n', start);
    // On the last line end is npos and the length becomes huge, which substr cuts to the remaining
    // text. "a\n\nb" gives "a", "" and "b"; empty text gives one empty line, not an empty list.
    lines.push_back(fmt::trim(std::string_view(trimmed).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<int> CoolUtil::numberArray(int max, int min) {
  std::vector<int> numbers;
  // A max at or below min gives an empty list.
  for (int i = min; i < max; ++i) numbers.push_back(i);
  return numbers;
}

std::optional<std::string> CoolUtil::difficultyString() {
  const int index = PlayState::storyDifficulty;
  if (index < 0 || index >= static_cast<int>(difficultyArray.size())) return std::nullopt;
  return difficultyArray[index];
}
