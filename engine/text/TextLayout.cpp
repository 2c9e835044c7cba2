/*
 * Splits text into paragraphs at line feeds and fills lines greedily with words up to the wrap
 * width. Widths come from the caller's measure function, so no font is needed here. Finished lines
 * are appended in reading order to one shared list.
 */
#include "engine/text/TextLayout.h"

namespace {

// Holds references to the measure function and the output list, so it must not outlive either.
class LineBreaker {
 public:
  LineBreaker(int wrapWidth, const TextLayout::Measure& measure, std::vector<TextLine>& out)
      : wrap_(wrapWidth), measure_(measure), out_(out) {}

  void paragraph(const std::string& text) {
    if (wrap_ <= 0) {
      emit(text);
      return;
    }
    std::string current;
    bool started = false;
    size_t pos = 0;
    // The <= gives an empty paragraph, or the end after a trailing space, one more pass with an
    // empty word. That is how an empty line still yields a line.
    while (pos <= text.size()) {
      size_t space = text.find(' ', pos);
      std::string word = text.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
      pos = space == std::string::npos ? text.size() + 1 : space + 1;
      std::string candidate = started ? current + " " + word : word;
      // Tests started rather than an empty current, because a leading space makes the first word
      // empty and must still be kept.
      if (!started || measure_(candidate) <= wrap_) {
        current = std::move(candidate);
        started = true;
      } else {
        emit(current);
        current = word;
      }
      // The rest of a split word becomes the current line, so following words can join it.
      if (measure_(current) > wrap_) current = splitLongWord(current);
    }
    emit(current);
  }

 private:
  // Emits full-width pieces of the word; returns the rest.
  std::string splitLongWord(const std::string& word) {
    std::string rest = word;
    while (measure_(rest) > wrap_) {
      // The first character is taken even if it alone exceeds the width, otherwise the loop would
      // not advance. With 10 pixels per character and a width of 30, "abcdefgh" emits "abc" and
      // "def" and returns "gh".
      size_t cut = TextLayout::charLength(rest, 0);
      while (cut < rest.size()) {
        size_t next = cut + TextLayout::charLength(rest, cut);
        if (measure_(rest.substr(0, next)) > wrap_) break;
        cut = next;
      }
      emit(rest.substr(0, cut));
      rest = rest.substr(cut);
    }
    return rest;
  }

  void emit(const std::string& line) { out_.push_back({line, line.empty() ? 0 : measure_(line)}); }

  int wrap_;
  const TextLayout::Measure& measure_;
  std::vector<TextLine>& out_;
};

}  // namespace

size_t TextLayout::charLength(const std::string& text, size_t at) {
  unsigned char c = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xE2 means three bytes. A stray continuation byte
  // counts as one, so scanning moves on, and a sequence cut off by the end is shortened to what is
  // left.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return at + n <= text.size() ? n : text.size() - at;
}

std::vector<TextLine> TextLayout::lines(const std::string& text, int wrapWidth, const Measure& measure) {
  std::vector<TextLine> out;
  LineBreaker breaker(wrapWidth, measure, out);
  size_t start = 0;
  while (true) {
    size_t feed = text.find('\n', start);
    std::string paragraph = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
    // Drops the carriage return of a Windows line ending, which would otherwise be measured and
    // drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    breaker.paragraph(paragraph);
    if (feed == std::string::npos) break;
    start = feed + 1;
  }
  return out;
}
