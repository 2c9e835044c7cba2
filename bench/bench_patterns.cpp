// The sandbox's pattern functions beside LuaJIT's stock string library on typical uses, side
// by side: each case runs the same script in four states. "sandbox" is the script sandbox
// (interpreter only, count hook on) and "stock_hooked" a plain state run the same way, so
// that the two differ in the pattern functions alone; "stock" is the plain state without the
// hook and "stock_jit" with its compiler on, for reference. Each call does tens of
// microseconds of work, so the cost of entering the sandbox does not count.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>

#include "engine/lua/LuaState.h"

namespace {

// A page of words and a comma list, then one function per typical use.
constexpr const char* kScript = R"LUA(
local words = {"note", "beat", "left", "down", "up", "right", "hold", "miss", "combo", "score"}
local parts, list, lines = {}, {}, {}
for i = 1, 400 do
  parts[#parts + 1] = words[i % #words + 1] .. (i % 7 == 0 and "  " or " ")
  list[#list + 1] = words[(i * 3) % #words + 1]
end
for i = 1, 100 do lines[i] = ("  %s%d = %d"):format(words[i % #words + 1], i, i * 37) end
local text, csv = table.concat(parts), table.concat(list, ",")
local needles = {"combo hold", "right hold miss", "beat left", "zzz", "score note beat", ","}

function splitSpaces()
  local n = 0
  for _ in text:gmatch("%S+") do n = n + 1 end
  return n
end

function splitSet()
  local n = 0
  for _ in csv:gmatch("[^,]+") do n = n + 1 end
  return n
end

function findPlain()
  local n = 0
  for round = 1, 20 do
    for i = 1, #needles do
      if text:find(needles[i], 1, true) then n = n + 1 end
    end
  end
  return n
end

function findPlainShort()
  local n = 0
  for round = 1, 10 do
    for i = 1, #lines do
      if lines[i]:find("=", 1, true) then n = n + 1 end
    end
  end
  return n
end

function classes()
  local n = 0
  for i = 1, #lines do
    local key, value = lines[i]:match("^%s*(%a+)%d*%s*=%s*(%d+)$")
    if key then n = n + #value end
  end
  return n
end

function sets()
  return (select(2, text:gsub("[aeiou]", "")))
end

function replace()
  return #(text:gsub("(%w+)", "<%1>"))
end
)LUA";

// A plain LuaJIT state with the stock library. Hooked, it runs the sandbox's own count hook
// (a clock read every 100 instructions, which also slows the interpreter's dispatch), so
// that it differs from the sandbox in the pattern functions alone.
class PlainState {
 public:
  PlainState(bool jit, bool hooked) : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    if (!jit) luaJIT_setmode(L_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    if (hooked) lua_sethook(L_, readClock, LUA_MASKCOUNT, 100);
    ok_ = luaL_dostring(L_, kScript) == 0;
  }
  ~PlainState() { lua_close(L_); }
  PlainState(const PlainState&) = delete;
  PlainState& operator=(const PlainState&) = delete;
  bool ok() const { return ok_; }
  bool call(const char* name) {
    lua_getglobal(L_, name);
    const bool ran = lua_pcall(L_, 0, 1, 0) == 0;
    lua_pop(L_, 1);
    return ran;
  }

 private:
  static void readClock(lua_State*, lua_Debug*) { benchmark::DoNotOptimize(std::chrono::steady_clock::now()); }

  lua_State* L_;
  bool ok_ = false;
};

enum class Library { Sandbox, StockHooked, Stock, StockJit };

void Patterns(benchmark::State& state, const char* name, Library library) {
  if (library == Library::Sandbox) {
    LuaState lua;
    if (lua.runString(kScript) || lua.call(name, {}).status != 0) {
      state.SkipWithError("the script did not run in the sandbox");
      return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(lua.call(name, {}));
    return;
  }
  PlainState plain(library == Library::StockJit, library == Library::StockHooked);
  if (!plain.ok() || !plain.call(name)) {
    state.SkipWithError("the script did not run in the plain state");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(plain.call(name));
}

#define PATTERN_CASE(name)                                                      \
  BENCHMARK_CAPTURE(Patterns, name##_sandbox, #name, Library::Sandbox);         \
  BENCHMARK_CAPTURE(Patterns, name##_stock_hooked, #name, Library::StockHooked); \
  BENCHMARK_CAPTURE(Patterns, name##_stock, #name, Library::Stock);             \
  BENCHMARK_CAPTURE(Patterns, name##_stock_jit, #name, Library::StockJit)

PATTERN_CASE(splitSpaces);
PATTERN_CASE(splitSet);
PATTERN_CASE(findPlain);
PATTERN_CASE(findPlainShort);
PATTERN_CASE(classes);
PATTERN_CASE(sets);
PATTERN_CASE(replace);

}  // namespace
