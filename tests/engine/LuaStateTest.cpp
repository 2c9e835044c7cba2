// The script sandbox, the runaway guard, host-function calls and value conversion, on a
// real LuaJIT state.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaValue.h"

namespace {

std::string typeOf(LuaState& lua, const std::string& expression) {
  EXPECT_FALSE(lua.runString("probe = type(" + expression + ")").has_value()) << expression;
  return lua.getGlobal("probe").get<std::string>();
}

TEST(LuaSandbox, OpensOnlyTheSafeLibraries) {
  LuaState lua;
  for (const char* absent : {"io", "require", "load", "loadstring", "loadfile", "dofile", "module", "package",
                             "debug", "ffi", "jit", "newproxy", "os.execute", "os.remove", "os.getenv", "os.exit"})
    EXPECT_EQ(typeOf(lua, absent), "nil") << absent;
  for (const char* present : {"print", "pairs", "pcall", "string.format", "table.insert", "math.sin", "bit.band",
                              "os.time", "os.clock", "os.date", "coroutine.create"})
    EXPECT_EQ(typeOf(lua, present), "function") << present;
}

// The host reads, writes and calls globals outside any protected call; a script's own
// metamethods on _G must never run there.
TEST(LuaSandbox, MetamethodsOnTheGlobalsNeverRunOutsideAProtectedCall) {
  LuaState lua;
  ASSERT_FALSE(lua.runString(R"(
    x = 1
    setmetatable(_G, {__index = function() error("index") end, __newindex = function() error("newindex") end})
  )").has_value());
  EXPECT_NE(lua.call("missing", {}).status, 0);
  EXPECT_TRUE(lua.getGlobal("absent").is_null());
  lua.setGlobal("fresh", 2.0);
  EXPECT_EQ(lua.getGlobal("fresh"), 2.0);
  EXPECT_EQ(lua.getGlobal("x"), 1.0);
  lua.registerFunction("later", [](const LuaState::Arguments&) -> Dynamic { return 3.0; });
  EXPECT_EQ(lua.call("later", {}).value, "3");
}

class LuaGuard : public ::testing::Test {
 protected:
  void SetUp() override { lua.setBudget(std::chrono::milliseconds(50)); }
  LuaState lua;
};

// Each runaway is stopped, reported as a failed call, and leaves the state usable.
TEST_F(LuaGuard, StopsRunawayCallsThatTheScriptCannotCatch) {
  ASSERT_FALSE(lua.runString(R"(
    function spin() while true do end end
    function swallow() while true do pcall(function() while true do end end) end end
    function swallowX() while true do xpcall(function() while true do end end, function(e) return e end) end end
    function resumeLoop()
      while true do coroutine.resume(coroutine.create(function() while true do end end)) end
    end
    function allocate() local t = {} while true do t[#t % 1000 + 1] = {} end end
    function loopingHandler() xpcall(function() while true do end end, function() while true do end end) end
    function handlerAlone() xpcall(error, function() while true do end end) end
    function ok() return 7 end
  )").has_value());
  for (const char* runaway : {"spin", "swallow", "swallowX", "resumeLoop", "allocate", "loopingHandler",
                              "handlerAlone"}) {
    const auto result = lua.call(runaway, {});
    EXPECT_NE(result.status, 0) << runaway;
    EXPECT_TRUE(result.stopped) << runaway;
    const auto after = lua.call("ok", {});
    EXPECT_EQ(after.status, 0) << "after " << runaway;
    EXPECT_FALSE(after.stopped) << "a new call gets a new budget";
    EXPECT_EQ(after.value, "7");
  }
}

TEST_F(LuaGuard, UnboundedRecursionFailsWithoutStoppingTheState) {
  ASSERT_FALSE(lua.runString(R"(
    function deep(n) return deep(n + 1) + 1 end
    function deepThroughPcall() local ok, e = pcall(deepThroughPcall) error(e) end
    function ok() return 1 end
  )").has_value());
  for (const char* name : {"deep", "deepThroughPcall"}) {
    EXPECT_NE(lua.call(name, {}).status, 0) << name;
    EXPECT_EQ(lua.call("ok", {}).status, 0) << name;
  }
}

// Without the limit a recursion through pcall ran ~9000 deep on the C stack, a frame's work
// per call. Errors the originals raise themselves (bad arguments) must give their level back.
TEST_F(LuaGuard, NestedProtectedCallsStopAtTheCallLimit) {
  ASSERT_FALSE(lua.runString(R"(
    function nest(n) depth = n pcall(nest, n + 1) end
    function nestResume(n) depth = n coroutine.resume(coroutine.create(nestResume), n + 1) end
    function afterBadArguments()
      for i = 1, 500 do pcall(pcall) pcall(xpcall) pcall(coroutine.resume) end
      nest(0)
      return depth
    end
  )").has_value());
  for (const char* name : {"nest", "nestResume"}) {
    EXPECT_EQ(lua.call(name, {0.0}).status, 0) << name;
    EXPECT_EQ(lua.getGlobal("depth"), static_cast<double>(LuaState::kMaxProtectedDepth)) << name;
  }
  const auto result = lua.call("afterBadArguments", {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.value, std::to_string(LuaState::kMaxProtectedDepth));
}

TEST_F(LuaGuard, ARunawayChunkFailsToLoad) {
  const auto error = lua.runString("while true do end");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("time limit"), std::string::npos) << *error;
}

struct Recorded {
  std::vector<LuaState::Arguments> calls;
};

TEST(LuaHostFunctions, PadArgumentsRefuseASixthAndRaiseHostErrors) {
  LuaState lua;
  Recorded recorded;
  lua.registerFunction("record", [&](const LuaState::Arguments& a) -> Dynamic {
    recorded.calls.push_back(a);
    return "done";
  });
  lua.registerFunction("fail", [](const LuaState::Arguments&) -> Dynamic { throw LuaScriptError("no such actor"); });
  std::vector<std::string> traces;
  auto old = trace::setSink([&](const std::string& line) { traces.push_back(line); });
  ASSERT_FALSE(lua.runString(R"(
    r0 = record()
    record(1, "two", true)
    record({}, print)
    ok6, e6 = pcall(record, 1, 2, 3, 4, 5, 6)
    okF, eF = pcall(fail)
  )").has_value());
  trace::setSink(old);
  ASSERT_EQ(recorded.calls.size(), 3u) << "the six-argument call never reaches the host";
  EXPECT_EQ(lua.getGlobal("r0"), "done");
  for (const auto& call : recorded.calls) EXPECT_EQ(call.size(), 5u);
  EXPECT_TRUE(recorded.calls[0][0].is_null());
  EXPECT_EQ(recorded.calls[1][0], 1.0);
  EXPECT_EQ(recorded.calls[1][1], "two");
  EXPECT_EQ(recorded.calls[1][2], true);
  EXPECT_TRUE(recorded.calls[1][3].is_null());
  EXPECT_TRUE(recorded.calls[2][0].is_null()) << "a table argument is null, not an error";
  EXPECT_TRUE(recorded.calls[2][1].is_null());
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_NE(traces[0].find("lua type error (5)"), std::string::npos) << traces[0];
  EXPECT_EQ(lua.getGlobal("ok6"), false);
  EXPECT_NE(lua.getGlobal("e6").get<std::string>().find("> 5 arguments is not supported"), std::string::npos);
  EXPECT_EQ(lua.getGlobal("okF"), false);
  EXPECT_NE(lua.getGlobal("eF").get<std::string>().find("no such actor"), std::string::npos);
}

TEST(LuaValues, CrossInBothDirectionsByKind) {
  LuaState lua;
  const Dynamic record = Dynamic::parse(R"({"n":1.5,"s":"x","b":true,"list":[1,"two",[3]],"rec":{"k":2}})");
  lua.setGlobal("v", record);
  const auto error = lua.runString(R"(
    assert(v.n == 1.5 and v.s == "x" and v.b == true)
    assert(v.list[1] == 1 and v.list[2] == "two" and v.list[3][1] == 3 and v.rec.k == 2)
    sparse = {[1] = "a", [3] = "c"}
    f = print
  )");
  ASSERT_FALSE(error.has_value()) << *error;
  // Numbers come back as floating point; records keep their fields.
  const Dynamic back = lua.getGlobal("v");
  EXPECT_EQ(back["n"], 1.5);
  EXPECT_EQ(back["s"], "x");
  EXPECT_EQ(back["b"], true);
  EXPECT_EQ(back["list"], Dynamic::parse(R"([1.0,"two",[3.0]])"));
  EXPECT_EQ(back["rec"]["k"], 2.0);
  EXPECT_TRUE(lua.getGlobal("sparse").is_object()) << "keys that are not 1..n make a record";
  EXPECT_EQ(lua.getGlobal("sparse")["3"], "c");
  std::vector<std::string> traces;
  auto old = trace::setSink([&](const std::string& line) { traces.push_back(line); });
  EXPECT_TRUE(lua.getGlobal("f").is_null());
  trace::setSink(old);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("return value not supported"), std::string::npos);
  EXPECT_TRUE(lua.getGlobal("missing").is_null());
}

}  // namespace
