#include "engine/lua/LuaStringPatterns.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/lua/LuaPatternMatcher.h"
#include "engine/lua/LuaState.h"

namespace luastringpatterns {

namespace {

Checkpoint checkpointOf(lua_State* L) {
  return reinterpret_cast<Checkpoint>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The checkpoint looked up only when a count calls for it, which is always while find, match
// or gsub is the running C function.
void callersCheckpoint(lua_State* L) { checkpointOf(L)(L); }

// An optional whole number (a position, a count), cut to its integer part as the stock
// library does. The stock one wraps past 32 bits, so that a position of 2^31 counts from the
// end and a count of 2^31 replaces nothing; here a number keeps its size.
lua_Number wholeArgument(lua_State* L, int index, lua_Number fallback) {
  const lua_Number number = luaL_optnumber(L, index, fallback);
  if (std::isnan(number)) return 0;
  return std::fabs(number) < 0x1p52 ? static_cast<lua_Number>(static_cast<int64_t>(number)) : number;
}

// A 1-based position, negative from the end, as a 0-based offset clamped into the text.
size_t offsetOf(lua_Number position, size_t length) {
  if (position < 0) position += static_cast<lua_Number>(length) + 1;
  if (position < 1) return 0;
  return position - 1 >= static_cast<lua_Number>(length) ? length : static_cast<size_t>(position) - 1;
}

bool isSpecial(char c) {
  switch (c) {
    case '^': case '$': case '*': case '+': case '?': case '.': case '(': case '[': case '%': case '-': return true;
    default: return false;
  }
}

// Read in full, zero bytes and all, as the stock library reads it to choose a plain search;
// counted part by part, as a pattern may be tens of megabytes.
bool hasSpecials(LuaStepCounter& counter, const char* pattern, size_t length) {
  constexpr size_t kPart = size_t{1} << 16;
  for (size_t done = 0; done < length; done += kPart) {
    const size_t end = std::min(length, done + kPart);
    for (size_t i = done; i < end; ++i)
      if (isSpecial(pattern[i])) return true;
    counter.scanned(end - done);
  }
  return false;
}

// Compares in growing parts, so that a long needle that differs early costs and counts little.
bool sameBytes(LuaStepCounter& counter, const char* a, const char* b, size_t length) {
  constexpr size_t kFirstPart = 64;
  if (length <= kFirstPart) return std::memcmp(a, b, length) == 0;  // counted with the search
  for (size_t done = 0, part = kFirstPart; done < length; done += part, part *= 2) {
    const size_t compared = std::min(part, length - done);
    counter.scanned(compared);
    if (std::memcmp(a + done, b + done, compared) != 0) return false;
  }
  return true;
}

int pushFound(lua_State* L, size_t at, size_t length) {
  lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
  lua_pushinteger(L, static_cast<lua_Integer>(at + length));
  return 2;
}

// A plain search: memchr to each place the needle's first byte is, then the rest compared.
int plainFind(lua_State* L, LuaStepCounter& counter, const char* subject, size_t size, size_t from,
              const char* needle, size_t length) {
  if (length == 0) return pushFound(L, from, 0);
  if (length <= size - from) {
    const char* at = subject + from;
    const char* const last = subject + size - length;  // the last place a match may start
    while (at <= last) {
      const size_t left = static_cast<size_t>(last - at) + 1;
      const char* hit = static_cast<const char*>(std::memchr(at, needle[0], left));
      if (!hit) {
        counter.scanned(left);
        break;
      }
      counter.scanned(static_cast<size_t>(hit - at) + 64);
      // the second byte first: most places that share the first byte differ there
      if ((length == 1 || hit[1] == needle[1]) && sameBytes(counter, hit + 1, needle + 1, length - 1))
        return pushFound(L, static_cast<size_t>(hit - subject), length);
      at = hit + 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int findOrMatch(lua_State* L, bool find) {
  size_t subjectLength = 0, patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  const size_t from = offsetOf(wholeArgument(L, 3, 1), subjectLength);
  if (find) {
    LuaStepCounter counter(L, callersCheckpoint);
    if (lua_toboolean(L, 4) || !hasSpecials(counter, pattern, patternLength))
      return plainFind(L, counter, subject, subjectLength, from, pattern, patternLength);
  }
  LuaPatternMatcher matcher(L, subject, subjectLength, pattern, patternLength, callersCheckpoint);
  const char* start = subject + from;
  do {
    if (const char* end = matcher.matchAt(start)) {
      if (!find) return matcher.pushCaptures(start, end, true);
      lua_pushinteger(L, start - subject + 1);
      lua_pushinteger(L, end - subject);
      return matcher.pushCaptures(nullptr, nullptr, false) + 2;
    }
  } while (start++ < matcher.subjectEnd() && !matcher.anchored());
  lua_pushnil(L);
  return 1;
}

int find(lua_State* L) { return findOrMatch(L, true); }
int match(lua_State* L) { return findOrMatch(L, false); }

// One gmatch's matcher, kept from one step to the next with its compiled sets, and the offset
// to go on from.
struct GmatchState {
  LuaPatternMatcher matcher;
  size_t next;
};
static_assert(std::is_trivially_destructible_v<GmatchState>, "kept in a userdata without a finalizer");

// Upvalues: the subject and the pattern, which the state points into, and the state. As in
// the library's own, a leading '^' is no anchor here: it would stop the iteration.
int gmatchNext(lua_State* L) {
  auto* state = static_cast<GmatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
  LuaPatternMatcher& matcher = state->matcher;
  matcher.runIn(L);  // the iterator may be called from another coroutine than gmatch was
  for (const char* start = matcher.subject() + state->next; start <= matcher.subjectEnd(); ++start) {
    if (const char* end = matcher.matchAt(start)) {
      state->next = static_cast<size_t>(end - matcher.subject());
      if (end == start) ++state->next;  // an empty match moves on by one
      return matcher.pushCaptures(start, end, true);
    }
  }
  return 0;
}

int gmatch(lua_State* L) {
  size_t subjectLength = 0, patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  lua_settop(L, 2);
  void* memory = lua_newuserdata(L, sizeof(GmatchState));
  new (memory) GmatchState{
      LuaPatternMatcher(L, subject, subjectLength, pattern, patternLength, checkpointOf(L), false), 0};
  lua_pushcclosure(L, gmatchNext, 3);
  return 1;
}

void addCapture(LuaPatternMatcher& matcher, luaL_Buffer& buffer, int index, const char* start, const char* end) {
  size_t length = 0;
  if (const char* text = matcher.captureText(index, start, end, length)) {
    matcher.counter().scanned(length);
    luaL_addlstring(&buffer, text, length);
  } else {
    matcher.pushCapture(index, start, end);
    luaL_addvalue(&buffer);
  }
}

// "%0" is the whole match and "%1" to "%9" its captures; '%' before any other byte is that
// byte, and a '%' that ends the text a zero byte, as in the stock library. Each match costs
// the text's length and every capture copied, all counted.
void addReplacementText(LuaPatternMatcher& matcher, luaL_Buffer& buffer, const char* start, const char* end) {
  size_t length = 0;
  const char* text = lua_tolstring(buffer.L, 3, &length);
  const char* const textEnd = text + length;
  while (text < textEnd) {
    const char* escape = static_cast<const char*>(std::memchr(text, '%', static_cast<size_t>(textEnd - text)));
    const char* plainEnd = escape ? escape : textEnd;
    matcher.counter().scanned(static_cast<size_t>(plainEnd - text));
    luaL_addlstring(&buffer, text, static_cast<size_t>(plainEnd - text));
    if (!escape) return;
    matcher.counter().step();
    const bool last = escape + 1 == textEnd;
    const char escaped = last ? '\0' : escape[1];
    text = last ? textEnd : escape + 2;
    if (escaped < '0' || escaped > '9') {
      luaL_addchar(&buffer, escaped);
    } else if (escaped == '0') {
      matcher.counter().scanned(static_cast<size_t>(end - start));
      luaL_addlstring(&buffer, start, static_cast<size_t>(end - start));
    } else {
      addCapture(matcher, buffer, escaped - '1', start, end);
    }
  }
}

void addReplacement(LuaPatternMatcher& matcher, luaL_Buffer& buffer, const char* start, const char* end) {
  lua_State* L = buffer.L;
  switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING: addReplacementText(matcher, buffer, start, end); return;
    // Both may run script code: a recursion through them nests on the C stack.
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int count = matcher.pushCaptures(start, end, true);
      LuaState::enterFromC(L);
      lua_call(L, count, 1);
      break;
    }
    default:
      matcher.pushCapture(0, start, end);
      LuaState::enterFromC(L);
      lua_gettable(L, 3);
      break;
  }
  LuaState::leaveFromC(L);
  if (!lua_toboolean(L, -1)) {  // nil or false keeps the matched text
    lua_pop(L, 1);
    lua_pushlstring(L, start, static_cast<size_t>(end - start));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(&buffer);
}

int gsub(lua_State* L) {
  size_t subjectLength = 0, patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  const int replacement = lua_type(L, 3);
  const lua_Number most = wholeArgument(L, 4, static_cast<lua_Number>(subjectLength) + 1);
  luaL_argcheck(L,
                replacement == LUA_TNUMBER || replacement == LUA_TSTRING || replacement == LUA_TFUNCTION ||
                    replacement == LUA_TTABLE,
                3, "string/function/table expected");
  LuaPatternMatcher matcher(L, subject, subjectLength, pattern, patternLength, callersCheckpoint);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  const char* at = subject;
  lua_Integer count = 0;
  while (count < most) {
    const char* end = matcher.matchAt(at);
    if (end) {
      ++count;
      addReplacement(matcher, buffer, at, end);
    }
    if (end && end > at)
      at = end;
    else if (at < matcher.subjectEnd())
      luaL_addchar(&buffer, *at++);
    else
      break;
    if (matcher.anchored()) break;
  }
  luaL_addlstring(&buffer, at, static_cast<size_t>(matcher.subjectEnd() - at));
  luaL_pushresult(&buffer);
  lua_pushinteger(L, count);
  return 2;
}

}  // namespace

void install(lua_State* L, Checkpoint checkpoint) {
  const luaL_Reg functions[] = {{"find", find}, {"match", match}, {"gmatch", gmatch}, {"gsub", gsub}};
  for (const auto& function : functions) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(checkpoint));
    lua_pushcclosure(L, function.func, 1);
    lua_setfield(L, -2, function.name);
  }
}

}  // namespace luastringpatterns
