#pragma once
// string.find, match, gmatch and gsub on LuaPatternMatcher, in place of the library's own:
// those run to the end however long a pattern backtracks, out of reach of the count hook.
struct lua_State;

namespace luastringpatterns {

using Checkpoint = void (*)(lua_State*);

// Replaces the four functions in the table on top of the stack; each calls `checkpoint`
// every so many steps of its work.
void install(lua_State* L, Checkpoint checkpoint);

}  // namespace luastringpatterns
