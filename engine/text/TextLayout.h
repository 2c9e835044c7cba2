#pragma once
// Breaks text into lines: at every line feed, and at spaces (or, for a word too long for the
// field, between characters) so that no line is wider than the wrap width.
#include <functional>
#include <string>
#include <vector>

struct TextLine {
  std::string text;
  int width = 0;
};

namespace TextLayout {
using Measure = std::function<int(const std::string&)>;
// wrapWidth <= 0: no wrapping, only line feeds break. Always returns at least one line.
std::vector<TextLine> lines(const std::string& text, int wrapWidth, const Measure& measure);
// Byte length of the UTF-8 character starting at text[at].
size_t charLength(const std::string& text, size_t at);
}  // namespace TextLayout
