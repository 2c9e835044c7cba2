#include "engine/lua/LuaStringPatterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>

#include "engine/lua/LuaPatternMatcher.h"
#include "engine/lua/LuaState.h"

namespace luastringpatterns {

namespace {

constexpr const char* kSpecials = "^$*+?.([%-";

Checkpoint checkpointOf(lua_State* L) {
  return reinterpret_cast<Checkpoint>(lua_touserdata(L, lua_upvalueindex(1)));
}

// A 1-based position, negative from the end, as a 0-based offset clamped into the text.
size_t offsetOf(lua_Integer position, size_t length) {
  if (position < 0) position += static_cast<lua_Integer>(length) + 1;
  if (position < 1) return 0;
  return static_cast<size_t>(position) - 1 > length ? length : static_cast<size_t>(position) - 1;
}

bool hasSpecials(const char* pattern, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (std::strchr(kSpecials, pattern[i]) && pattern[i] != '\0') return true;
  return false;
}

// A plain search compares up to the needle's length at each place the first byte matches.
int plainFind(lua_State* L, LuaPatternMatcher& matcher, size_t from, const char* needle, size_t length) {
  const char* subject = matcher.subject();
  const size_t size = static_cast<size_t>(matcher.subjectEnd() - subject);
  for (size_t at = from; at <= size && length <= size - at; ++at) {
    matcher.step(length + 1);
    if (length == 0 || std::memcmp(subject + at, needle, length) == 0) {
      lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
      lua_pushinteger(L, static_cast<lua_Integer>(at + length));
      return 2;
    }
  }
  lua_pushnil(L);
  return 1;
}

int findOrMatch(lua_State* L, bool find) {
  size_t subjectLength = 0, patternLength = 0;
  const char* subject = luaL_checklstring(L, 1, &subjectLength);
  const char* pattern = luaL_checklstring(L, 2, &patternLength);
  const size_t from = offsetOf(luaL_optinteger(L, 3, 1), subjectLength);
  const bool plain = find && (lua_toboolean(L, 4) || !hasSpecials(pattern, patternLength));
  LuaPatternMatcher matcher(L, subject, subjectLength, plain ? "" : pattern, plain ? 0 : patternLength,
                            checkpointOf(L));
  if (plain) return plainFind(L, matcher, from, pattern, patternLength);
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

// Upvalues: the checkpoint, the subject, the pattern and the offset to go on from. As in the
// library's own, a leading '^' is no anchor here: it would stop the iteration.
int gmatchNext(lua_State* L) {
  size_t subjectLength = 0, patternLength = 0;
  const char* subject = lua_tolstring(L, lua_upvalueindex(2), &subjectLength);
  const char* pattern = lua_tolstring(L, lua_upvalueindex(3), &patternLength);
  LuaPatternMatcher matcher(L, subject, subjectLength, pattern, patternLength, checkpointOf(L), false);
  for (const char* start = subject + lua_tointeger(L, lua_upvalueindex(4)); start <= matcher.subjectEnd(); ++start) {
    if (const char* end = matcher.matchAt(start)) {
      lua_Integer next = end - subject;
      if (end == start) ++next;  // an empty match moves on by one
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(4));
      return matcher.pushCaptures(start, end, true);
    }
  }
  return 0;
}

int gmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, gmatchNext, 4);
  return 1;
}

void addReplacementText(LuaPatternMatcher& matcher, luaL_Buffer& buffer, const char* start, const char* end) {
  size_t length = 0;
  const char* text = lua_tolstring(buffer.L, 3, &length);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '%' || i + 1 == length) {
      luaL_addchar(&buffer, text[i]);
      continue;
    }
    const char escaped = text[++i];
    if (!std::isdigit(static_cast<unsigned char>(escaped))) {
      luaL_addchar(&buffer, escaped);
    } else if (escaped == '0') {
      luaL_addlstring(&buffer, start, static_cast<size_t>(end - start));
    } else {
      matcher.pushCapture(escaped - '1', start, end);
      luaL_addvalue(&buffer);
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
  const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(subjectLength) + 1);
  luaL_argcheck(L,
                replacement == LUA_TNUMBER || replacement == LUA_TSTRING || replacement == LUA_TFUNCTION ||
                    replacement == LUA_TTABLE,
                3, "string/function/table expected");
  LuaPatternMatcher matcher(L, subject, subjectLength, pattern, patternLength, checkpointOf(L));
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
