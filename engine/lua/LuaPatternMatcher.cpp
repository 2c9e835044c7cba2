/*
 * Matches a Lua pattern by recursive backtracking, with one pointer into the subject and one into
 * the pattern. matchAt clears the captures and enters match, which bounds the nesting and hands
 * over to matchItems; that loops over plain items and calls back into match wherever the rest of
 * the pattern may have to be tried in several ways. A result is the end of the match, null means
 * that this branch failed, and errors leave through luaL_error. The captures of a successful
 * branch stay in captures_ for the push methods until the next matchAt. Both texts are held by
 * pointer, so they must outlive the matcher.
 */
#include "engine/lua/LuaPatternMatcher.h"

#include <lua.hpp>

#include <cstring>

namespace {

// Each repeat and capture nests one call: a pattern of a million items would overflow the
// C stack long before it matched anything.
constexpr int kMaxDepth = 200;
constexpr char kEscape = '%';

// Plain char may be signed: byte 0xE9 would read as -23, where a set lookup needs 233.
unsigned char uchar(char c) { return static_cast<unsigned char>(c); }

}  // namespace

LuaPatternMatcher::LuaPatternMatcher(lua_State* L, const char* subject, size_t subjectLength, const char* pattern,
                                     size_t patternLength, Checkpoint checkpoint, bool caretAnchors)
    : L_(L),
      subject_(subject),
      subjectEnd_(subject + subjectLength),
      pattern_(pattern),
      patternEnd_(patternLength ? static_cast<const char*>(std::memchr(pattern, '\0', patternLength)) : nullptr),
      counter_(L, checkpoint) {
  // Null here means an empty pattern or one without a zero byte, so the given length stands.
  if (!patternEnd_) patternEnd_ = pattern + patternLength;
  scanned(static_cast<size_t>(patternEnd_ - pattern_));
  if (caretAnchors && pattern_ < patternEnd_ && *pattern_ == '^') {
    anchored_ = true;
    ++pattern_;
  }
}

const char* LuaPatternMatcher::matchAt(const char* from) {
  level_ = 0;
  // An error raised inside match jumps past its --depth_, so a matcher that is used again must
  // start from zero here.
  depth_ = 0;
  return match(from, pattern_);
}

const char* LuaPatternMatcher::match(const char* s, const char* p) {
  if (++depth_ > kMaxDepth) luaL_error(L_, "pattern too complex");
  step();
  const char* result = matchItems(s, p);
  --depth_;
  return result;
}

const char* LuaPatternMatcher::matchItems(const char* s, const char* p) {
  while (p < patternEnd_) {
    step();
    switch (*p) {
      case '(':
        // The length kPosition marks a position capture as complete at once, so openCapture passes
        // over it when a later ')' looks for its partner.
        if (p + 1 < patternEnd_ && p[1] == ')') return startCapture(s, p + 2, kPosition);
        return startCapture(s, p + 1, kUnclosed);
      case ')': return endCapture(s, p + 1);
      // Only a '$' that ends the pattern is an anchor; elsewhere it falls through to be matched as
      // a plain byte.
      case '$':
        if (p + 1 == patternEnd_) return s == subjectEnd_ ? s : nullptr;
        break;
      case kEscape:
        if (p + 1 >= patternEnd_) break;  // singleItem reports it
        if (p[1] == 'b') {
          s = matchBalance(s, p + 2);
          if (!s) return nullptr;
          // Skips '%', 'b' and the two delimiters, which matchBalance has checked are there.
          p += 4;
          continue;
        }
        if (p[1] == 'f') {
          p += 2;
          if (p >= patternEnd_ || *p != '[') luaL_error(L_, "missing '[' after '%%f' in pattern");
          const CompiledSet& set = compiledSet(p);
          // Both edges of the subject count as a zero byte. With %f[%a] at the start of "THE",
          // previous is 0 and current is 'T', so the frontier holds, and s does not move.
          const unsigned char previous = s == subject_ ? 0 : uchar(s[-1]);
          const unsigned char current = s < subjectEnd_ ? uchar(*s) : 0;
          if (set.bytes.has(previous) || !set.bytes.has(current)) return nullptr;
          p = set.end;
          continue;
        }
        if (p[1] >= '0' && p[1] <= '9') {
          s = matchBackReference(s, p[1]);
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default: break;
    }
    const char* itemEnd = nullptr;
    const LuaCharacterSet& bytes = singleItem(p, itemEnd);
    // Tested before any deeper match, which could reuse the cache slot that bytes refers to.
    const bool matches = s < subjectEnd_ && bytes.has(uchar(*s));
    // No zero byte can occur before patternEnd_, so '\0' stands only for the end of the pattern
    // and selects the default case.
    const char repeat = itemEnd < patternEnd_ ? *itemEnd : '\0';
    switch (repeat) {
      case '?': {
        const char* result = matches ? match(s + 1, itemEnd + 1) : nullptr;
        if (result) return result;
        // The attempt with the item failed or was not possible, so the loop goes on without it and
        // needs no further nesting.
        p = itemEnd + 1;
      }
        continue;
      case '*': return maxExpand(s, bytes, itemEnd);
      case '+': return matches ? maxExpand(s + 1, bytes, itemEnd) : nullptr;
      case '-': return minExpand(s, bytes, itemEnd);
      default:
        if (!matches) return nullptr;
        ++s;
        p = itemEnd;
    }
  }
  return s;
}

// A compiled set's bytes stay put until another set takes its place in the cache: read them
// before matching further.
const LuaCharacterSet& LuaPatternMatcher::singleItem(const char* p, const char*& itemEnd) {
  switch (*p) {
    case '.': itemEnd = p + 1; return LuaCharacterSet::anyByte();
    case kEscape:
      if (p + 1 >= patternEnd_) luaL_error(L_, "malformed pattern (ends with '%%')");
      itemEnd = p + 2;
      return LuaCharacterSet::ofEscape(uchar(p[1]));
    case '[': {
      const CompiledSet& set = compiledSet(p);
      itemEnd = set.end;
      return set.bytes;
    }
    default: itemEnd = p + 1; return LuaCharacterSet::ofByte(uchar(*p));
  }
}

const char* LuaPatternMatcher::setEnd(const char* p) {
  if (++p < patternEnd_ && *p == '^') ++p;
  do {  // the first character is never the closing ']'
    if (p >= patternEnd_) luaL_error(L_, "malformed pattern (missing ']')");
    // An escape takes the next byte with it, so [%]] ends at its second ']'. Running off the end
    // goes round once more to raise the error.
    if (*p++ == kEscape && p < patternEnd_) ++p;
  } while (p >= patternEnd_ || *p != ']');
  return p + 1;
}

// `p` at a set's '['. Each set is read once a call, or again when more sets than the cache
// holds take turns.
const LuaPatternMatcher::CompiledSet& LuaPatternMatcher::compiledSet(const char* p) {
  // The address of the '[' is the key, so two sets whose addresses differ by a multiple of 8 share
  // a slot and replace each other.
  CompiledSet& set = sets_[reinterpret_cast<uintptr_t>(p) % kCachedSets];
  if (set.open == p) return set;
  set.end = setEnd(p);
  step(static_cast<size_t>(set.end - p));
  set.bytes = LuaCharacterSet::ofSet(p, set.end - 1);
  set.open = p;
  return set;
}

// Greedy repeat: takes the longest run, then gives back one byte at a time. For a* on "aaab" the
// rest is tried after 3, 2, 1 and 0 bytes. For '+' the caller has already taken one byte, so a
// count of 0 is still valid. The set is not read after the first match call, so a reference is
// enough.
const char* LuaPatternMatcher::maxExpand(const char* s, const LuaCharacterSet& bytes, const char* itemEnd) {
  const ptrdiff_t most = subjectEnd_ - s;
  ptrdiff_t count = 0;
  while (count < most && bytes.has(uchar(s[count]))) ++count;
  step(static_cast<size_t>(count));
  for (; count >= 0; --count)
    if (const char* result = match(s + count, itemEnd + 1)) return result;
  return nullptr;
}

// Shortest repeat first: a-b on "aab" tries the rest at offsets 0, 1 and 2. The set is taken by
// value because it is read again after each match, which may have compiled another set into the
// same slot.
const char* LuaPatternMatcher::minExpand(const char* s, LuaCharacterSet bytes, const char* itemEnd) {
  while (true) {
    if (const char* result = match(s, itemEnd + 1)) return result;
    if (s < subjectEnd_ && bytes.has(uchar(*s)))
      ++s;
    else
      return nullptr;
  }
}

const char* LuaPatternMatcher::startCapture(const char* s, const char* p, ptrdiff_t what) {
  if (level_ >= kMaxCaptures) luaL_error(L_, "too many captures");
  captures_[level_] = {s, what};
  ++level_;
  const char* result = match(s, p);
  // A failed branch gives its index back, so that the next alternative numbers its captures from
  // the same level.
  if (!result) --level_;
  return result;
}

int LuaPatternMatcher::openCapture() {
  // Searching from the newest finds the innermost open capture: in ((a)b) the first ')' closes
  // index 1 and the second index 0.
  for (int i = level_ - 1; i >= 0; --i)
    if (captures_[i].length == kUnclosed) return i;
  return luaL_error(L_, "invalid pattern capture");
}

const char* LuaPatternMatcher::endCapture(const char* s, const char* p) {
  const int open = openCapture();
  // The length is set before the rest is matched, as a back reference further on may read it. On
  // failure the capture is opened again, so that another repeat count can close it elsewhere.
  captures_[open].length = s - captures_[open].start;
  const char* result = match(s, p);
  if (!result) captures_[open].length = kUnclosed;
  return result;
}

const char* LuaPatternMatcher::matchBalance(const char* s, const char* p) {
  if (p + 1 >= patternEnd_) luaL_error(L_, "unbalanced pattern");
  if (s >= subjectEnd_ || *s != *p) return nullptr;
  const char open = p[0], close = p[1];
  int depth = 1;
  const char* from = s;
  while (++s < subjectEnd_) {
    // The closing byte is tested first, so with equal delimiters, as in %b'', the second one ends
    // the match instead of nesting. For %b() on "(a(b)c)d" the depth runs 1, 2, 1, 0 and the match
    // ends after 7 bytes.
    if (*s == close) {
      if (--depth == 0) break;
    } else if (*s == open) {
      ++depth;
    }
  }
  step(static_cast<size_t>(s - from));
  // The break leaves s on the closing byte, while running out of subject leaves it at subjectEnd_,
  // which is the failure.
  return s < subjectEnd_ ? s + 1 : nullptr;
}

const char* LuaPatternMatcher::matchBackReference(const char* s, char digit) {
  // '%1' is index 0; '%0' gives -1 and is refused, as is a capture that is still open.
  const int index = digit - '1';
  if (index < 0 || index >= level_ || captures_[index].length == kUnclosed)
    luaL_error(L_, "invalid capture index");
  const size_t length = static_cast<size_t>(captures_[index].length);
  scanned(length);
  // The remaining length is compared first, so memcmp never reads past the subject.
  if (static_cast<size_t>(subjectEnd_ - s) >= length && std::memcmp(captures_[index].start, s, length) == 0)
    return s + length;
  return nullptr;
}

const char* LuaPatternMatcher::captureText(int index, const char* start, const char* end, size_t& length) {
  // Index 0 of a pattern without captures means the whole match; any other index beyond the level
  // is an error.
  if (index >= level_) {
    if (index != 0) luaL_error(L_, "invalid capture index");
    length = static_cast<size_t>(end - start);
    return start;
  }
  const Capture& capture = captures_[index];
  if (capture.length == kUnclosed) luaL_error(L_, "unfinished capture");
  if (capture.length == kPosition) return nullptr;
  length = static_cast<size_t>(capture.length);
  return capture.start;
}

void LuaPatternMatcher::pushCapture(int index, const char* start, const char* end) {
  size_t length = 0;
  // Null means a position, not empty text: an empty capture still has its start pointer. Positions
  // count from 1, so one at the subject's first byte is pushed as 1.
  if (const char* text = captureText(index, start, end, length))
    lua_pushlstring(L_, text, length);
  else
    lua_pushinteger(L_, captures_[index].start - subject_ + 1);
}

int LuaPatternMatcher::pushCaptures(const char* start, const char* end, bool whole) {
  const int count = level_ == 0 && whole ? 1 : level_;
  // Up to 32 captures may be pushed, more than the 20 free slots Lua guarantees a C function.
  luaL_checkstack(L_, count, "too many captures");
  for (int i = 0; i < count; ++i) pushCapture(i, start, end);
  return count;
}
