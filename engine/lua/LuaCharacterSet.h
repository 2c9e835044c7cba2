#pragma once
// The bytes one pattern item stands for ('.', a byte, a class such as %a, a set such as
// [^%s,]), so that testing a byte is one lookup however long the item is. Classes are
// ASCII's, whatever the locale: %a never takes a byte past 127.
#include <cstdint>

class LuaCharacterSet {
 public:
  // Left unset: the matcher keeps a few that it fills only when it needs them.
  LuaCharacterSet() = default;
  static constexpr LuaCharacterSet none() {
    LuaCharacterSet set;
    for (auto& word : set.words_) word = 0;
    return set;
  }
  static constexpr LuaCharacterSet all() {
    LuaCharacterSet set;
    for (auto& word : set.words_) word = ~uint64_t{0};
    return set;
  }
  static constexpr LuaCharacterSet of(unsigned char c) {
    LuaCharacterSet set = none();
    set.add(c);
    return set;
  }
  static const LuaCharacterSet& anyByte();
  static const LuaCharacterSet& ofByte(unsigned char c);
  // What '%' + `letter` stands for: a class (upper case for its complement), or else the
  // letter itself.
  static const LuaCharacterSet& ofEscape(unsigned char letter);
  // The set from its '[' at `open` to its ']' at `close`.
  static LuaCharacterSet ofSet(const char* open, const char* close);

  constexpr bool has(unsigned char c) const { return (words_[c >> 6] >> (c & 63)) & 1; }
  constexpr void add(unsigned char c) { words_[c >> 6] |= uint64_t{1} << (c & 63); }

 private:
  void addRange(unsigned char first, unsigned char last);
  void addAll(const LuaCharacterSet& other);
  void invert();

  uint64_t words_[4];
};
