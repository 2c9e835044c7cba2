// Work inside one pattern call that the step count once missed: a long set tested in full
// at every byte, a replacement text expanded at every match, a long run of plain items. Each
// held the game for many seconds (hours at full size) before the deadline was looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/lua/LuaState.h"

namespace {

TEST(LuaPatternWork, EveryCallStopsNearItsDeadline) {
  LuaState lua;
  lua.setBudget(std::chrono::milliseconds(50));
  lua.setMemoryLimit(size_t{1} << 30);  // room for a pattern long enough to show the fault
  ASSERT_FALSE(lua.runString(R"LUA(
    function ok() return 7 end
    local longSet = "[" .. ("a"):rep(2 ^ 21) .. "b]"
    cases = {
      longSet = function() return string.find(("b"):rep(20000), longSet .. "*c") end,
      -- sixteen long sets take turns in the matcher's few compiled ones
      manySets = function() return ("b"):rep(20000):find(("[" .. ("a"):rep(2 ^ 16) .. "b]"):rep(16) .. "c") end,
      replacementText = function() return ("y"):rep(1500):gsub("(x*)", ("%1"):rep(5e5)) end,
      plainItems = function() return ("x"):rep(1e6):find(("x"):rep(5e5) .. ".y") end,
      -- each call reads the whole pattern for a special character, and the hook looks at
      -- the clock only every twenty calls
      longPlainPattern = function()
        local pattern = ("x"):rep(1e8)
        while true do local _ = ("y"):find(pattern) end
      end,
    }
    function run(name) return cases[name]() end
  )LUA").has_value());
  for (const char* name : {"longSet", "manySets", "replacementText", "plainItems", "longPlainPattern"}) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = lua.call("run", {Dynamic(name)});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(result.stopped) << name;
    EXPECT_LT(seconds, 1.0) << name << ": bounded by the deadline, not by the work";
    EXPECT_EQ(lua.call("ok", {}).value, "7") << "after " << name;
  }
}

}  // namespace
