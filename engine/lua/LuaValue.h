#pragma once
// Values between the game and a Lua state, converted by kind.
#include <string>

#include "engine/core/Dynamic.h"

struct lua_State;

namespace luavalue {

// null -> nil, number, boolean, string; an array -> a table keyed 1..n; an object -> a table
// keyed by field name.
void push(lua_State* L, const Dynamic& value);

// nil -> null, boolean, number (always floating point), string; a table -> an array when its
// keys are 1..n, else an object keyed by the keys' text. Any other kind writes the trace line
// "return value not supported\n" and gives null. The work is bounded whatever the script
// built: a table met a second time (shared or cyclic), a table past 32 levels and every value
// past the first 10000 read as null.
Dynamic read(lua_State* L, int index);

// A host function's argument: nil, number, string or boolean. Tables, functions and the other
// kinds give null with a trace line, never an error.
Dynamic argument(lua_State* L, int index);

}  // namespace luavalue
