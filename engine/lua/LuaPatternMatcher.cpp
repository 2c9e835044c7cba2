#include "engine/lua/LuaPatternMatcher.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>

namespace {

// Steps between two checkpoints: a step is a few nanoseconds.
constexpr uint64_t kCheckEvery = 1u << 14;
// Each repeat and capture nests one call: a pattern of a million items would overflow the
// C stack long before it matched anything.
constexpr int kMaxDepth = 200;
constexpr char kEscape = '%';

int uchar(char c) { return static_cast<unsigned char>(c); }

bool classMatch(int c, int cl) {
  bool result;
  switch (std::tolower(cl)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    case 'z': result = c == 0; break;
    default: return cl == c;
  }
  return std::isupper(cl) ? !result : result;
}

// `p` at the set's '[', `last` at its ']'.
bool setMatch(int c, const char* p, const char* last) {
  bool inside = true;
  if (p[1] == '^') {
    inside = false;
    ++p;
  }
  while (++p < last) {
    if (*p == kEscape) {
      ++p;
      if (classMatch(c, uchar(*p))) return inside;
    } else if (p[1] == '-' && p + 2 < last) {
      p += 2;
      if (uchar(p[-2]) <= c && c <= uchar(*p)) return inside;
    } else if (uchar(*p) == c) {
      return inside;
    }
  }
  return !inside;
}

}  // namespace

LuaPatternMatcher::LuaPatternMatcher(lua_State* L, const char* subject, size_t subjectLength, const char* pattern,
                                     size_t patternLength, Checkpoint checkpoint, bool caretAnchors)
    : L_(L),
      subject_(subject),
      subjectEnd_(subject + subjectLength),
      pattern_(pattern),
      patternEnd_(pattern + patternLength),
      checkpoint_(checkpoint),
      nextCheck_(kCheckEvery) {
  if (caretAnchors && pattern_ < patternEnd_ && *pattern_ == '^') {
    anchored_ = true;
    ++pattern_;
  }
}

void LuaPatternMatcher::checkpointNow() {
  nextCheck_ = steps_ + kCheckEvery;
  checkpoint_(L_);
}

const char* LuaPatternMatcher::matchAt(const char* from) {
  level_ = 0;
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
    switch (*p) {
      case '(':
        if (p + 1 < patternEnd_ && p[1] == ')') return startCapture(s, p + 2, kPosition);
        return startCapture(s, p + 1, kUnclosed);
      case ')': return endCapture(s, p + 1);
      case '$':
        if (p + 1 == patternEnd_) return s == subjectEnd_ ? s : nullptr;
        break;
      case kEscape:
        if (p + 1 >= patternEnd_) break;  // classEnd reports it
        if (p[1] == 'b') {
          s = matchBalance(s, p + 2);
          if (!s) return nullptr;
          p += 4;
          continue;
        }
        if (p[1] == 'f') {
          p += 2;
          if (p >= patternEnd_ || *p != '[') luaL_error(L_, "missing '[' after '%%f' in pattern");
          const char* setEnd = classEnd(p);
          const int previous = s == subject_ ? 0 : uchar(s[-1]);
          const int current = s < subjectEnd_ ? uchar(*s) : 0;
          if (setMatch(previous, p, setEnd - 1) || !setMatch(current, p, setEnd - 1)) return nullptr;
          p = setEnd;
          continue;
        }
        if (std::isdigit(uchar(p[1]))) {
          s = matchBackReference(s, p[1]);
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default: break;
    }
    const char* itemEnd = classEnd(p);
    const bool matches = s < subjectEnd_ && singleMatch(s, p, itemEnd);
    const char repeat = itemEnd < patternEnd_ ? *itemEnd : '\0';
    switch (repeat) {
      case '?': {
        const char* result = matches ? match(s + 1, itemEnd + 1) : nullptr;
        if (result) return result;
        p = itemEnd + 1;
      }
        continue;
      case '*': return maxExpand(s, p, itemEnd);
      case '+': return matches ? maxExpand(s + 1, p, itemEnd) : nullptr;
      case '-': return minExpand(s, p, itemEnd);
      default:
        if (!matches) return nullptr;
        ++s;
        p = itemEnd;
    }
  }
  return s;
}

const char* LuaPatternMatcher::classEnd(const char* p) {
  const char c = *p++;
  if (c == kEscape) {
    if (p >= patternEnd_) luaL_error(L_, "malformed pattern (ends with '%%')");
    return p + 1;
  }
  if (c != '[') return p;
  if (p < patternEnd_ && *p == '^') ++p;
  do {  // the first character is never the closing ']'
    if (p >= patternEnd_) luaL_error(L_, "malformed pattern (missing ']')");
    if (*p++ == kEscape && p < patternEnd_) ++p;
  } while (p >= patternEnd_ || *p != ']');
  return p + 1;
}

bool LuaPatternMatcher::singleMatch(const char* s, const char* p, const char* itemEnd) const {
  const int c = uchar(*s);
  switch (*p) {
    case '.': return true;
    case kEscape: return classMatch(c, uchar(p[1]));
    case '[': return setMatch(c, p, itemEnd - 1);
    default: return uchar(*p) == c;
  }
}

const char* LuaPatternMatcher::maxExpand(const char* s, const char* p, const char* itemEnd) {
  ptrdiff_t count = 0;
  while (s + count < subjectEnd_ && singleMatch(s + count, p, itemEnd)) ++count;
  step(static_cast<size_t>(count));
  for (; count >= 0; --count)
    if (const char* result = match(s + count, itemEnd + 1)) return result;
  return nullptr;
}

const char* LuaPatternMatcher::minExpand(const char* s, const char* p, const char* itemEnd) {
  while (true) {
    if (const char* result = match(s, itemEnd + 1)) return result;
    if (s < subjectEnd_ && singleMatch(s, p, itemEnd))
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
  if (!result) --level_;
  return result;
}

int LuaPatternMatcher::openCapture() {
  for (int i = level_ - 1; i >= 0; --i)
    if (captures_[i].length == kUnclosed) return i;
  return luaL_error(L_, "invalid pattern capture");
}

const char* LuaPatternMatcher::endCapture(const char* s, const char* p) {
  const int open = openCapture();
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
    if (*s == close) {
      if (--depth == 0) break;
    } else if (*s == open) {
      ++depth;
    }
  }
  step(static_cast<size_t>(s - from));
  return s < subjectEnd_ ? s + 1 : nullptr;
}

const char* LuaPatternMatcher::matchBackReference(const char* s, char digit) {
  const int index = digit - '1';
  if (index < 0 || index >= level_ || captures_[index].length == kUnclosed)
    luaL_error(L_, "invalid capture index");
  const size_t length = static_cast<size_t>(captures_[index].length);
  step(length);
  if (static_cast<size_t>(subjectEnd_ - s) >= length && std::memcmp(captures_[index].start, s, length) == 0)
    return s + length;
  return nullptr;
}

void LuaPatternMatcher::pushCapture(int index, const char* start, const char* end) {
  if (index >= level_) {
    if (index != 0) luaL_error(L_, "invalid capture index");
    lua_pushlstring(L_, start, static_cast<size_t>(end - start));
    return;
  }
  const Capture& capture = captures_[index];
  if (capture.length == kUnclosed) luaL_error(L_, "unfinished capture");
  if (capture.length == kPosition)
    lua_pushinteger(L_, capture.start - subject_ + 1);
  else
    lua_pushlstring(L_, capture.start, static_cast<size_t>(capture.length));
}

int LuaPatternMatcher::pushCaptures(const char* start, const char* end, bool whole) {
  const int count = level_ == 0 && whole ? 1 : level_;
  luaL_checkstack(L_, count, "too many captures");
  for (int i = 0; i < count; ++i) pushCapture(i, start, end);
  return count;
}
