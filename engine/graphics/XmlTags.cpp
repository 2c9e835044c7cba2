/*
 * Walks XML text with a single forward cursor and passes the attributes of matching elements to a
 * callback. The scanner finds an element's name and stops right behind it; the attributes must
 * then be read or skipped before the next search, so both calls alternate. Names and raw values
 * are views into the caller's text, and strings are made only when an attribute is stored.
 * Malformed or cut-off input raises no error: scanning goes on as far as the text allows.
 */
#include "engine/graphics/XmlTags.h"

#include <cstdlib>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Expects a code point up to 0x10FFFF, which decodeEntity() checks. For 0xE9 the two-byte form
// gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the entity body between '&' and ';'; false when it is not one we know.
bool decodeEntity(std::string_view body, std::string& out) {
  if (body == "amp") out += '&';
  else if (body == "lt") out += '<';
  else if (body == "gt") out += '>';
  else if (body == "quot") out += '"';
  else if (body == "apos") out += '\'';
  else if (body.size() > 1 && body[0] == '#') {
    bool hex = body[1] == 'x' || body[1] == 'X';
    // strtoul needs a terminated string, which a view does not provide. "#x41" leaves "41", read
    // in base 16 as 65, 'A'.
    std::string digits(body.substr(hex ? 2 : 1));
    if (digits.empty()) return false;
    char* end = nullptr;
    unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // Rejects trailing characters that are not digits, the zero character, and values past
    // Unicode's end; an overflowing number comes back as ULONG_MAX and fails here too.
    if (*end != '\0' || cp == 0 || cp > 0x10FFFF) return false;
    appendUtf8(out, cp);
  } else {
    return false;
  }
  return true;
}

class TagScanner {
 public:
  explicit TagScanner(std::string_view text) : text_(text) {}

  // Moves past the next markup that is an element start; false at the end of the text.
  bool nextElement(std::string_view& name) {
    while (true) {
      size_t lt = text_.find('<', pos_);
      if (lt == std::string_view::npos) return false;
      pos_ = lt + 1;
      // The longer openings are tested before the plain '!', since that branch stops at the first
      // '>', which may lie inside a comment or CDATA section.
      if (startsWith("!--")) skipPast("-->");
      else if (startsWith("![CDATA[")) skipPast("]]>");
      else if (startsWith("?")) skipPast("?>");
      else if (startsWith("!") || startsWith("/")) skipPast(">");
      else {
        size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '/' && text_[pos_] != '>') ++pos_;
        name = text_.substr(start, pos_ - start);
        return true;
      }
    }
  }

  // Reads attributes up to the end of the current tag (or only skips them).
  void readAttributes(XmlAttributes* out) {
    while (pos_ < text_.size()) {
      skipSpace();
      if (pos_ >= text_.size()) return;
      char c = text_[pos_];
      if (c == '>') { ++pos_; return; }
      // Any '/' is passed over, so "/>" ends the tag at its '>'.
      if (c == '/') { ++pos_; continue; }
      size_t start = pos_;
      while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '=' && text_[pos_] != '>' &&
             text_[pos_] != '/')
        ++pos_;
      std::string_view attrName = text_.substr(start, pos_ - start);
      // The value is parsed even when out is null, so a '>' or '<' inside quotes is not taken for
      // the end of the tag or a new element.
      std::string_view value = readValue();
      if (out && !attrName.empty()) out->add(std::string(attrName), XmlTags::unescape(value));
    }
  }

 private:
  std::string_view readValue() {
    skipSpace();
    // An attribute without '=' gets an empty value, and the cursor stays on whatever follows it.
    if (pos_ >= text_.size() || text_[pos_] != '=') return {};
    ++pos_;
    skipSpace();
    if (pos_ >= text_.size()) return {};
    char quote = text_[pos_];
    if (quote == '"' || quote == '\'') {
      size_t close = text_.find(quote, pos_ + 1);
      // An unclosed quote takes the rest of the text as its value.
      if (close == std::string_view::npos) close = text_.size();
      std::string_view value = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close < text_.size() ? close + 1 : close;
      return value;
    }
    // An unquoted value runs to a space or '>', so a '/' in it is kept.
    size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '>') ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // pos_ stays at or below the text's size, so substr cannot throw; near the end it yields a
  // shorter view that does not match.
  bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  void skipPast(std::string_view end) {
    // Without the closing mark the cursor goes to the end, which finishes the scan.
    size_t at = text_.find(end, pos_);
    pos_ = at == std::string_view::npos ? text_.size() : at + end.size();
  }
  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

// A name given twice yields its first value. The pointer is good only until the attributes are
// cleared or added to.
const std::string* XmlAttributes::find(std::string_view name) const {
  for (const auto& [key, value] : items_)
    if (key == name) return &value;
  return nullptr;
}

std::string XmlTags::unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&') {
      size_t semi = raw.find(';', i + 1);
      // The distance limit allows bodies of up to nine characters, enough for "#x10FFFF", and
      // keeps a stray '&' from pairing with a distant ';'.
      if (semi != std::string_view::npos && semi - i <= 10 && decodeEntity(raw.substr(i + 1, semi - i - 1), out)) {
        // Continues behind the ';', so decoded text is not decoded again: "&amp;lt;" becomes
        // "&lt;", not "<".
        i = semi;
        continue;
      }
    }
    out += raw[i];
  }
  return out;
}

void XmlTags::forEach(std::string_view text, std::string_view tagName,
                      const std::function<void(const XmlAttributes&)>& onTag) {
  TagScanner scanner(text);
  XmlAttributes attributes;
  std::string_view name;
  while (scanner.nextElement(name)) {
    if (name != tagName) {
      scanner.readAttributes(nullptr);
      continue;
    }
    // One attribute object serves all tags, so the callback must copy what it wants to keep.
    attributes.clear();
    scanner.readAttributes(&attributes);
    onTag(attributes);
  }
}
