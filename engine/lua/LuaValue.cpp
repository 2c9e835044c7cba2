/*
 * Converts values both ways between a Lua stack and Dynamic. Reading recurses between readAt,
 * which picks by Lua type, and readTable, which builds an array or an object, while one Reading
 * carries the visited tables and remaining node budget through the whole tree. Tables are walked
 * with raw access, so no metamethod runs during a read. Pushing recurses over the Dynamic and
 * leaves one value on the stack.
 */
#include "engine/lua/LuaValue.h"

#include <lua.hpp>

#include <unordered_set>

#include "engine/core/Trace.h"

namespace luavalue {

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kMaxNodes = 10000;

int absolute(lua_State* L, int index) {
  // Reading pushes keys and values, which would shift what a negative index means: with five slots
  // in use, -1 becomes 5. Pseudo-indices pass unchanged.
  return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}

// One conversion's work: a table shared or reached again converts once (later it is null),
// and past the node budget every further value is null. Without both, thirty levels of
// a = {a, a} would build 2^30 nodes.
struct Reading {
  std::unordered_set<const void*> seen;
  size_t nodesLeft = kMaxNodes;
  bool spend() {
    if (nodesLeft == 0) return false;
    --nodesLeft;
    return true;
  }
};

Dynamic readAt(lua_State* L, int index, int depth, Reading& reading);

// Keys 1..n with nothing else make an array. Each key visited costs a node.
bool isSequence(lua_State* L, int index, size_t& length, Reading& reading) {
  length = 0;
  size_t count = 0;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pop(L, 1);
    ++count;
    if (!reading.spend() || lua_type(L, -1) != LUA_TNUMBER) {
      lua_pop(L, 1);
      return false;
    }
    const lua_Number key = lua_tonumber(L, -1);
    if (key < 1 || key != static_cast<lua_Number>(static_cast<size_t>(key))) {
      lua_pop(L, 1);
      return false;
    }
    if (static_cast<size_t>(key) > length) length = static_cast<size_t>(key);
  }
  // Distinct whole keys from 1 up fill 1..n exactly when their count equals the largest: 1, 2, 4
  // gives 3 against 4, so a record. An empty table gives 0 and 0, so an array.
  return count == length;
}

Dynamic readTable(lua_State* L, int index, int depth, Reading& reading) {
  // Depth starts at 0, so 32 nested tables convert and the next reads as null. The slots cover the
  // key, its value and the key's copy.
  if (depth >= kMaxDepth || !lua_checkstack(L, 4)) return nullptr;
  if (!reading.seen.insert(lua_topointer(L, index)).second) return nullptr;
  size_t length = 0;
  if (isSequence(L, index, length, reading)) {
    Dynamic list = Dynamic::array();
    // Keys were already paid for in isSequence, so 6000 numbers leave 10000 - 1 - 6000 = 3999
    // nodes and the list ends after 3999 elements.
    for (size_t i = 1; i <= length && reading.nodesLeft > 0; ++i) {
      lua_rawgeti(L, index, static_cast<int>(i));
      list.push_back(readAt(L, lua_gettop(L), depth + 1, reading));
      lua_pop(L, 1);
    }
    return list;
  }
  Dynamic record = Dynamic::object();
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    if (reading.nodesLeft == 0) {
      lua_pop(L, 2);
      break;
    }
    // lua_tostring on a number key would change the key in place and break lua_next.
    lua_pushvalue(L, -2);
    const char* key = lua_tostring(L, -1);
    // A key that is neither string nor number is skipped. Keys 1 and "1" share one entry, and the
    // one visited later wins.
    if (key) record[key] = readAt(L, lua_gettop(L) - 1, depth + 1, reading);
    // Drops the copy and the value; the original key must stay on top for lua_next.
    lua_pop(L, 2);
  }
  return record;
}

Dynamic readAt(lua_State* L, int index, int depth, Reading& reading) {
  if (!reading.spend()) return nullptr;
  switch (lua_type(L, index)) {
    case LUA_TNIL: return nullptr;
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return static_cast<double>(lua_tonumber(L, index));
    case LUA_TSTRING: {
      size_t size = 0;
      const char* text = lua_tolstring(L, index, &size);
      return std::string(text, size);
    }
    case LUA_TTABLE: return readTable(L, index, depth, reading);
    default:
      ZV_TRACE("return value not supported\n");
      return nullptr;
  }
}

}  // namespace

void push(lua_State* L, const Dynamic& value) {
  // Runs at every level of nesting, and raises a Lua error when the stack cannot grow.
  luaL_checkstack(L, 3, "value too deep");
  if (value.is_null()) {
    lua_pushnil(L);
  } else if (value.is_boolean()) {
    lua_pushboolean(L, value.get<bool>() ? 1 : 0);
  } else if (value.is_number()) {
    lua_pushnumber(L, value.get<double>());
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    lua_pushlstring(L, text.data(), text.size());
  } else if (value.is_array()) {
    lua_createtable(L, static_cast<int>(value.size()), 0);
    int key = 1;
    for (const auto& element : value) {
      push(L, element);
      // Pops the element; a null one stores nil, leaving a hole at its position while later
      // elements keep theirs.
      lua_rawseti(L, -2, key++);
    }
  } else if (value.is_object()) {
    lua_createtable(L, 0, static_cast<int>(value.size()));
    for (const auto& [key, element] : value.items()) {
      push(L, element);
      lua_setfield(L, -2, key.c_str());
    }
  } else {
    lua_pushnil(L);
  }
}

Dynamic read(lua_State* L, int index) {
  Reading reading;
  return readAt(L, absolute(L, index), 0, reading);
}

Dynamic argument(lua_State* L, int index) {
  const int type = lua_type(L, index);
  switch (type) {
    case LUA_TNIL:
    case LUA_TBOOLEAN:
    case LUA_TNUMBER:
    case LUA_TSTRING: return read(L, index);
    default:
      ZV_TRACE("you don goofed up. lua type error (" + std::to_string(type) + ")");
      return nullptr;
  }
}

}  // namespace luavalue
