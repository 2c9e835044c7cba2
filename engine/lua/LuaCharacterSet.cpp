/*
 * Builds 256-bit sets of bytes for the items of Lua patterns. Single bytes, escapes and the
 * any-byte set come from tables computed at compile time and are returned by reference, valid for
 * the whole run. A bracketed set is built afresh on each call, from single bytes, ranges and the
 * escape table.
 */
#include "engine/lua/LuaCharacterSet.h"

#include <array>
#include <string_view>

namespace {

constexpr bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool isGraph(int c) { return c > ' ' && c < 127; }

// Expects the lowercase class letter and a byte from 0 to 255; the complement for an uppercase
// letter is made in makeEscapes.
constexpr bool inClass(int c, char letter) {
  switch (letter) {
    case 'a': return isUpper(c) || isLower(c);
    case 'c': return c < ' ' || c == 127;
    case 'd': return isDigit(c);
    case 'g': return isGraph(c);
    case 'l': return isLower(c);
    case 'p': return isGraph(c) && !isUpper(c) && !isLower(c) && !isDigit(c);
    case 's': return c == ' ' || (c >= '\t' && c <= '\r');
    case 'u': return isUpper(c);
    case 'w': return isUpper(c) || isLower(c) || isDigit(c);
    case 'x': return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    case 'z': return c == 0;
    default: return false;
  }
}

constexpr std::array<LuaCharacterSet, 256> makeEscapes() {
  std::array<LuaCharacterSet, 256> escapes{};
  for (int letter = 0; letter < 256; ++letter) {
    const bool upper = isUpper(letter);
    const char lower = static_cast<char>(upper ? letter - 'A' + 'a' : letter);
    if (std::string_view("acdglpsuwxz").find(lower) == std::string_view::npos) {
      // A letter without a class stands for itself in the case given, so %B is 'B' and not 'b'.
      escapes[letter] = LuaCharacterSet::of(static_cast<unsigned char>(letter));
      continue;
    }
    // An uppercase letter flips the test: %D collects the 246 bytes that are not digits. The empty
    // braces above zeroed the sets, so adding starts from nothing.
    for (int c = 0; c < 256; ++c)
      if (inClass(c, lower) != upper) escapes[letter].add(static_cast<unsigned char>(c));
  }
  return escapes;
}

constexpr std::array<LuaCharacterSet, 256> makeBytes() {
  std::array<LuaCharacterSet, 256> bytes{};
  for (int c = 0; c < 256; ++c) bytes[c] = LuaCharacterSet::of(static_cast<unsigned char>(c));
  return bytes;
}

constexpr std::array<LuaCharacterSet, 256> kEscapes = makeEscapes();
constexpr std::array<LuaCharacterSet, 256> kBytes = makeBytes();
constexpr LuaCharacterSet kAnyByte = LuaCharacterSet::all();

}  // namespace

const LuaCharacterSet& LuaCharacterSet::ofEscape(unsigned char letter) { return kEscapes[letter]; }
const LuaCharacterSet& LuaCharacterSet::ofByte(unsigned char c) { return kBytes[c]; }
const LuaCharacterSet& LuaCharacterSet::anyByte() { return kAnyByte; }

LuaCharacterSet LuaCharacterSet::ofSet(const char* open, const char* close) {
  LuaCharacterSet set = none();
  const char* p = open;
  const bool complement = p[1] == '^';
  if (complement) ++p;
  while (++p < close) {
    if (*p == '%') {
      ++p;
      set.addAll(ofEscape(static_cast<unsigned char>(*p)));
    } else if (p[1] == '-' && p + 2 < close) {
      // A '-' makes a range only when a byte follows it before the closing bracket: [a-z] is one,
      // while [a-] takes 'a' and '-' singly.
      set.addRange(static_cast<unsigned char>(*p), static_cast<unsigned char>(p[2]));
      p += 2;
    } else {
      set.add(static_cast<unsigned char>(*p));
    }
  }
  // Inverting has to wait until the whole set is gathered: [^%s,] collects six whitespace bytes
  // and the comma, then flips to the other 249.
  if (complement) set.invert();
  return set;
}

void LuaCharacterSet::addRange(unsigned char first, unsigned char last) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never pass a last
  // of 255. A reversed range such as z-a adds nothing.
  for (int c = first; c <= last; ++c) add(static_cast<unsigned char>(c));
}

void LuaCharacterSet::addAll(const LuaCharacterSet& other) {
  for (int i = 0; i < 4; ++i) words_[i] |= other.words_[i];
}

void LuaCharacterSet::invert() {
  for (auto& word : words_) word = ~word;
}
