// The script sandbox, the runaway guard, host-function calls and value conversion, on a
// real LuaJIT state.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaValue.h"

namespace {

// The expression is evaluated inside the sandbox: the chunk stores its type name in the global
// probe, which is then read back from the host. An undefined name gives "nil" and no error, so one
// helper serves both absent and present names. Each call overwrites probe.
std::string typeOf(LuaState& lua, const std::string& expression) {
  EXPECT_FALSE(lua.runString("probe = type(" + expression + ")").has_value()) << expression;
  return lua.getGlobal("probe").get<std::string>();
}

TEST(LuaSandbox, OpensOnlyTheSafeLibraries) {
  LuaState lua;
  // A dotted name such as os.execute indexes its library first, so the answer "nil" also shows
  // that os itself is still a table. Were os missing, the chunk would fail and the check in typeOf
  // would report it.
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
  // x is assigned before the metatable goes on, so it is a plain field of _G. Names first used
  // after that point would reach __index or __newindex through an ordinary get or set, and both
  // handlers raise an error.
  ASSERT_FALSE(lua.runString(R"(
    x = 1
    setmetatable(_G, {__index = function() error("index") end, __newindex = function() error("newindex") end})
  )").has_value());
  // Looking up a missing name would run __index outside a protected call, where a Lua error goes
  // to the panic function and ends the process. The lookup has to bypass metamethods and come back
  // as an ordinary failed call.
  EXPECT_NE(lua.call("missing", {}).status, 0);
  EXPECT_TRUE(lua.getGlobal("absent").is_null());
  // fresh does not exist yet, so an ordinary set would run __newindex. The two reads that follow
  // show that the value landed in the table itself and that x was left alone.
  lua.setGlobal("fresh", 2.0);
  EXPECT_EQ(lua.getGlobal("fresh"), 2.0);
  EXPECT_EQ(lua.getGlobal("x"), 1.0);
  // Registering a function also stores a new global, so it must bypass __newindex as well. The
  // host's 3.0 is compared as the text "3", the form in which the tests here expect numbers
  // returned by call.
  lua.registerFunction("later", [](const LuaState::Arguments&) -> Dynamic { return 3.0; });
  EXPECT_EQ(lua.call("later", {}).value, "3");
}

class LuaGuard : public ::testing::Test {
 protected:
  // The framework builds a new fixture for each test, so a budget changed or a state spent in one
  // test does not carry into the next.
  void SetUp() override { lua.setBudget(std::chrono::milliseconds(50)); }
  LuaState lua;
};

// Each runaway is stopped, reported as a failed call, and leaves the state usable.
TEST_F(LuaGuard, StopsRunawayCallsThatTheScriptCannotCatch) {
  // Several of these put the endless loop inside pcall, xpcall or a coroutine and then start it
  // again, so a stop raised once as an ordinary error would be swallowed. allocate makes garbage
  // without growing: it fills slots 1 to 1000, then keeps overwriting slot 1, as 1000 % 1000 + 1
  // is 1, so time stops it and not memory. In handlerAlone the error comes at once and the loop is
  // in the message handler alone.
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
  // One state goes through these stops in turn and must still answer after each. No frame is begun
  // here; contrast the frame budget test below, where a second stop spends the state.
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
  // The + 1 after the recursive call matters: without it Lua would make a tail call, which uses no
  // stack, and deep would loop until the deadline. deepThroughPcall raises each caught error
  // again, so the failure travels through the nested pcalls to the host and does not end as a
  // success.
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
  // depth is written before each nested call, so it ends as the deepest n that was entered.
  // nest(0) runs outside any pcall and nest(n) inside n of them, so the last value equals the
  // number of nested protected calls allowed. The refusal at the bottom is caught one level up,
  // which is why the whole call still succeeds. afterBadArguments first makes 1500 calls that fail
  // on their arguments; a level lost on each would leave nest a smaller depth.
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
    EXPECT_EQ(lua.getGlobal("depth"), static_cast<double>(LuaState::kMaxCallDepth)) << name;
  }
  const auto result = lua.call("afterBadArguments", {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.value, std::to_string(LuaState::kMaxCallDepth));
}

// All entries of one frame share its budget: a runaway is stopped at what the frame has left,
// a later entry of that frame is skipped, and the next frame starts afresh. A second stop
// spends the state, for its owner to close.
TEST_F(LuaGuard, EntriesOfOneFrameShareTheFrameBudget) {
  // The call budget is far longer than the frame budget on purpose. If spin were held to its own
  // five seconds, the two-second bound below would fail, so the timing tells which of the two
  // limits stopped it.
  lua.setBudget(std::chrono::seconds(5));
  lua.setFrameBudget(std::chrono::milliseconds(100));
  ASSERT_FALSE(lua.runString("calls = 0 function spin() while true do end end function count() calls = calls + 1 end")
                   .has_value());
  lua.beginFrame();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(lua.call("spin", {}).stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "held to the frame, not the call";
  // spin used up the frame, so count is refused before its body runs. The status alone would not
  // show that; the counter still at 0 does.
  const auto skipped = lua.call("count", {});
  EXPECT_NE(skipped.status, 0);
  EXPECT_TRUE(skipped.skipped);
  EXPECT_EQ(lua.getGlobal("calls"), 0.0);
  lua.beginFrame();
  EXPECT_EQ(lua.call("count", {}).status, 0);
  EXPECT_EQ(lua.getGlobal("calls"), 1.0);
  EXPECT_FALSE(lua.spent());
  // With five seconds now allowed both for the call and for the frame, neither limit explains a
  // stop within two seconds. What is checked is the shorter allowance that the state keeps for
  // itself after its first stop.
  lua.setFrameBudget(std::chrono::seconds(5));
  const auto again = std::chrono::steady_clock::now();
  EXPECT_TRUE(lua.call("spin", {}).stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(2)) << "after a stop, a tenth of a second";
  EXPECT_TRUE(lua.spent());
  EXPECT_EQ(lua.spentReason(), "it ran past its time limit twice");
  // A new frame renews the budget but does not revive a spent state: count fails and the counter
  // stays at 1.
  lua.beginFrame();
  EXPECT_NE(lua.call("count", {}).status, 0);
  EXPECT_EQ(lua.getGlobal("calls"), 1.0);
}

// Each level of these recursions nests on the C stack: the gsub ones died at about 900 levels
// (an 8 KB buffer each), the wrapped coroutines at about 100,000. Every way back into the
// script from C counts against the one limit, and fails as a script error past it.
TEST_F(LuaGuard, EveryReentryFromCFailsPastOneDepthLimit) {
  struct Case {
    const char* name;
    const char* script;  // defines run(), which recurses through one re-entry
  };
  // Each script recurses through one C function that calls back into Lua: a replacement function,
  // a metamethod or a coroutine body. Writing "local t t = ..." declares t before the closure is
  // built, so the metamethod captures that local; with "local t = ..." the t inside it would be a
  // global and nil. Mixed goes through wrap, gsub, format and __tostring in each round, so it
  // exercises the different re-entries together in one recursion.
  const Case cases[] = {
      {"GsubFunction", "local function f() return (string.gsub('a', 'a', f)) end run = f"},
      {"GsubTableIndex", "local t t = setmetatable({}, {__index = function() return (string.gsub('a', 'a', t)) end})\n"
                         "function run() return string.gsub('a', 'a', t) end"},
      {"WrapInsideWrap", "local function f() return coroutine.wrap(f)() end run = f"},
      {"FormatTostring", "local t t = setmetatable({}, {__tostring = function() return string.format('%s', t) end})\n"
                         "function run() return string.format('%s', t) end"},
      {"OsTimeIndex", "local t t = setmetatable({}, {__index = function() return os.time(t) end})\n"
                      "function run() return os.time(t) end"},
      {"PrintTostring", "local t t = setmetatable({}, {__tostring = function() print(t) return '' end})\n"
                        "function run() print(t) end"},
      {"Mixed", "local f, t t = setmetatable({}, {__tostring = function() return f() end})\n"
                "f = function() return coroutine.wrap(function() return string.gsub('a', 'a', function()\n"
                "  return string.format('%s', t) end) end)() end\n"
                "run = f"},
      {"HostCallingBack", "function run() return callBack() end"},
  };
  for (const Case& one : cases) {
    LuaState state;
    // The host function calls back into the state that is calling it, so the recursion passes
    // through C++ at each level. The inner failure has to be thrown again as a LuaScriptError:
    // returning null would turn the depth error into a success one level up, and the outermost run
    // would report status 0. Capturing state by reference works because the function is called
    // only while that state runs.
    state.registerFunction("callBack", [&state](const LuaState::Arguments&) -> Dynamic {
      const auto result = state.call("run", {});
      if (result.status != 0) throw LuaScriptError(result.value.is_string() ? result.value.get<std::string>() : "");
      return nullptr;
    });
    ASSERT_FALSE(state.runString(std::string(one.script) + "\nfunction ok() return 1 end").has_value()) << one.name;
    const auto result = state.call("run", {});
    EXPECT_NE(result.status, 0) << one.name;
    // Running out of depth is a script error, unlike a stop at the time or memory limit. The state
    // therefore stays usable, as the call to ok at the end of the loop confirms.
    EXPECT_FALSE(result.stopped) << one.name;
    ASSERT_TRUE(result.value.is_string()) << one.name;
    EXPECT_NE(result.value.get<std::string>().find("C stack overflow"), std::string::npos)
        << one.name << ": " << result.value.get<std::string>();
    EXPECT_EQ(state.call("ok", {}).value, "1") << one.name;
  }
}

// An error unwinds past the level it left; the protected call that catches it puts the
// count back, so errors caught in a loop never use the depth up.
TEST_F(LuaGuard, CaughtErrorsInsideReentriesGiveTheirLevelsBack) {
  // Each round raises four errors from inside a callback: a replacement function, __tostring under
  // format, a wrapped coroutine and __tostring under print. That makes 2000 errors in 500 rounds.
  // nest then measures the depth that is left, which must still be the full limit; a single level
  // kept per error would show as a smaller number.
  ASSERT_FALSE(lua.runString(R"(
    local bad = setmetatable({}, {__tostring = function() error("y") end})
    function nest(n) depth = n pcall(nest, n + 1) end
    function afterCaughtErrors()
      for i = 1, 500 do
        pcall(string.gsub, "a", "a", function() error("x") end)
        pcall(string.format, "%s", bad)
        pcall(coroutine.wrap(function() error("z") end))
        pcall(print, bad)
      end
      nest(0)
      return depth
    end
  )").has_value());
  const auto result = lua.call("afterCaughtErrors", {});
  ASSERT_EQ(result.status, 0) << result.value;
  EXPECT_EQ(result.value, std::to_string(LuaState::kMaxCallDepth));
}

// The counted replacements answer as the library's own: values, errors and the line an
// error names. Each expression runs in the sandbox and in a plain LuaJIT state.
TEST(LuaSandbox, CountedLibraryFunctionsAnswerAsTheLibrarysOwn) {
  // Cases written as select(2, pcall(...)) keep just the error message, so its wording and line
  // are compared too. The one that raises a table compares with nil instead, because a table
  // prints as an address that differs between states. The long table.insert case ends by writing
  // position 9 of a six-item list, beyond its end, which the library accepts.
  const char* expressions[] = {
      "string.format('%d %s %5.1f', 3, 'x', 2.25)",
      "string.format('%s', setmetatable({}, {__tostring = function() return 'shown' end}))",
      "pcall(string.format, '%d', 'x')",
      "select(2, pcall(function() return string.format('%d', 'x') end))",
      "os.time({year = 2020, month = 1, day = 2, hour = 3})",
      "os.time(setmetatable({}, {__index = {year = 2020, month = 1, day = 2, hour = 3}}))",
      "select(2, pcall(function() return os.time({}) end))",
      "coroutine.wrap(function(a, b) local c = coroutine.yield(a + b) return c * 2 end)(1, 2)",
      "(function() local w = coroutine.wrap(function(a) local b = coroutine.yield(a) return b end) "
      "return w(1), w(5) end)()",
      "select(2, pcall(function() local w = coroutine.wrap(function() end) w() w() end))",
      "select(2, pcall(function() coroutine.wrap(function() error('inside') end)() end))",
      "select(2, pcall(function() coroutine.wrap(function() error({}) end)() end)) ~= nil",
      "select(2, pcall(function() local w = coroutine.wrap(1) return w end))",
      "(function() local t = {1, 2, 3} table.insert(t, 4) table.insert(t, 1, 0) table.insert(t, 6, 9) "
      "table.insert(t, 9, 7) return table.concat(t, ','), t[9], #t end)()",
      "pcall(table.insert, {}, 1, 2, 3)", "pcall(table.insert, 1, 2)", "pcall(table.insert, {}, 'x', 2)",
  };
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  LuaState lua;
  // show turns any list of results into one string that both states can hand over. The count comes
  // first so that trailing nils still show, and %q quotes strings so that the text "3" differs
  // from the number 3. For example, the results 3 and 4 become "2 3 4".
  const std::string show = "local function show(...) local t = {select('#', ...)} for i = 1, select('#', ...) do "
                           "local v = select(i, ...) t[#t + 1] = type(v) == 'string' and ('%q'):format(v) or "
                           "tostring(v) end return table.concat(t, ' ') end ";
  for (const char* expression : expressions) {
    const std::string code = show + "shown = show(" + std::string(expression) + ")";
    // The leading = makes Lua use the chunk name as it stands, so messages begin with "chunk:1:"
    // as they must in the sandbox, which gets the same name below. The || runs the chunk only if
    // it loaded, and the whole is 0 only when both steps succeed.
    ASSERT_EQ(luaL_loadbuffer(plain, code.data(), code.size(), "=chunk") || lua_pcall(plain, 0, 0, 0), 0)
        << expression << ": " << lua_tostring(plain, -1);
    lua_getglobal(plain, "shown");
    // The pointer from lua_tostring is valid only while the value is on the stack, so the text is
    // copied into a std::string before the pop.
    const std::string expected = lua_tostring(plain, -1);
    lua_pop(plain, 1);
    const auto error = lua.runString(code, "chunk");
    ASSERT_FALSE(error.has_value()) << expression << ": " << *error;
    EXPECT_EQ(lua.getGlobal("shown"), expected) << expression;
  }
  lua_close(plain);
}

// Some library functions loop in C over a range the caller gives, out of the count hook's
// sight: table.insert at -2^31 ran for 20 s without allocating.
TEST_F(LuaGuard, RangesTheCallerGivesCannotHoldACall) {
  // In Lua ^ binds tighter than the minus sign, so -2^31 is -2147483648, the lowest 32-bit
  // integer. Position 0 is the nearest value below the valid range. These must be refused by a
  // range check with its own message, not ended by the deadline.
  const char* calls[] = {
      "table.insert({}, -2^31, 1)",
      "local t = {} for i = 1, 1000 do t[i] = i end table.insert(t, -2^31 + 5, 1)",
      "table.insert({}, 0, 1)",
  };
  for (const char* call : calls) {
    const auto started = std::chrono::steady_clock::now();
    const auto error = lua.runString(call);
    ASSERT_TRUE(error.has_value()) << call;
    EXPECT_NE(error->find("position out of bounds"), std::string::npos) << call << ": " << *error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << call;
  }
}

// print wrote whatever it was given: 0.5 GB to standard output in a second.
TEST(LuaSandbox, PrintWritesAsTheLibrarysOwnUpToItsCap) {
  LuaState lua;
  std::vector<std::string> traces;
  // The sink holds a reference to the local traces. It is put back before the first ASSERT,
  // because a failing ASSERT returns from the test and would leave the global sink pointing at a
  // vector that is gone.
  auto old = trace::setSink([&](const std::string& line) { traces.push_back(line); });
  testing::internal::CaptureStdout();
  // The loop alone asks for 3000 lines of 1000 bytes, line ends included, so three million bytes,
  // which takes the output past the cap within one chunk. The two short prints come first so that
  // their exact form can be compared before anything is dropped.
  const auto error = lua.runString(R"(
    print(1, "two", nil, true, setmetatable({}, {__tostring = function() return "shown" end}))
    print()
    local line = ("x"):rep(999)
    for i = 1, 3000 do print(line) end
  )");
  const std::string written = testing::internal::GetCapturedStdout();
  trace::setSink(old);
  ASSERT_FALSE(error.has_value()) << *error;
  // Many prints fall past the cap, yet the notice is logged once.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("the rest of its output is dropped"), std::string::npos) << traces[0];
  // The first 22 characters are the 21 of the first line with its line end, then the lone line end
  // that print() writes when it has no arguments.
  EXPECT_EQ(written.substr(0, 22), "1\ttwo\tnil\ttrue\tshown\n\n");
  EXPECT_EQ(written.size(), LuaState::kMaxPrintBytes + 1) << "and a line end before the log's notice";
  EXPECT_EQ(written.back(), '\n');
  // This state is already past its output cap, yet print still converts its arguments and raises
  // the error for a __tostring that returns something other than text.
  const auto notText = lua.runString("print(setmetatable({}, {__tostring = function() return {} end}))");
  ASSERT_TRUE(notText.has_value());
  EXPECT_NE(notText->find("must return a string"), std::string::npos) << *notText;
}

// LuaJIT runs bytecode unverified: a compiled chunk reads and writes the game's memory.
// Whatever way it comes, as a string or a file, with or without a '#' line, it never runs.
TEST(LuaSandbox, RefusesCompiledChunksFromStringsAndFiles) {
  LuaState lua;
  // string.dump gives the compiled form of a function that would set ran if it were executed, so
  // ran still being null at the end shows that none of the attempts got as far as running.
  ASSERT_FALSE(lua.runString("compiled = string.dump(function() ran = true end)").has_value());
  const std::string bytecode = lua.getGlobal("compiled").get<std::string>();
  ASSERT_EQ(bytecode[0], '\033');
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dir[] = "/tmp/zv-lua-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "modchart.lua";
  // Lua's own file loader skips a first line that starts with #, so looking at the first byte
  // alone would miss bytecode placed behind such a line. The third form covers an almost empty
  // line that ends in CR LF.
  for (const std::string& chunk : {bytecode, "#!/bin/lua\n" + bytecode, "#\r\n" + bytecode}) {
    const auto fromString = lua.runString(chunk, "modchart");
    ASSERT_TRUE(fromString.has_value());
    EXPECT_NE(fromString->find("modchart: a compiled chunk is refused"), std::string::npos) << *fromString;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // runFile opens the file. Binary mode keeps the bytes of the chunk as they are.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << chunk;
    const auto fromFile = lua.runFile(file.string());
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_NE(fromFile->find("modchart.lua: a compiled chunk is refused"), std::string::npos) << *fromFile;
  }
  EXPECT_TRUE(lua.getGlobal("ran").is_null());
  // A missing file has to give an error with some text in it: value_or turns "no error" into an
  // empty string, which fails the check just as an empty message would.
  EXPECT_FALSE(lua.runFile(file.string() + ".missing").value_or("").empty());
  // The same path with plain text in it loads and runs, so the refusals above depended on the
  // content and not on the file name.
  std::ofstream(file, std::ios::trunc) << "ran = 'as text'";
  EXPECT_FALSE(lua.runFile(file.string()).has_value());
  EXPECT_EQ(lua.getGlobal("ran"), "as text");
  std::filesystem::remove_all(dir);
}

// The pattern functions are the game's own: whatever a script asks of them must answer as
// the library's did. Each expression runs in the sandbox and in a plain LuaJIT state.
TEST(LuaSandbox, PatternFunctionsAnswerAsTheLibrarysOwn) {
  // No expected answers are written here; the plain LuaJIT state supplies them. That settles the
  // odd cases, such as ^ inside gmatch, a find that starts beyond the end, empty matches and
  // numbers passed as text. A new case needs only its expression.
  const char* expressions[] = {
      "string.find('hello world', 'o w')", "string.find('hello', 'l+')", "string.find('hello', 'xyz')",
      "string.find('a.b', '.', 1, true)", "string.find('abc', 'b', -1)", "string.find('abc', '', 10)",
      "string.find('abc', '^b')", "string.find('  key = value', '(%w+)%s*=%s*(%w+)')",
      "string.find('abc', '()b()')", "string.match('2026-12-31', '(%d+)-(%d+)-(%d+)')",
      "string.match('THE (quick) fox', '%((%a+)%)')", "string.match('f(a(b)c)d', '%b()')",
      "string.match('THE quick', '%f[%a]%a+', 4)", "string.match('aaa', 'a-b')", "string.match('aaab', 'a-b')",
      "string.match('x = 1', '^(%w+)')", "string.match('abab', '(ab)%1')", "string.match('[x]', '[]x[]+')",
      "string.match('a-z', '[a%-z]+')", "string.match('hello', '[^aeiou]+')", "string.match('a1_B', '[%w_]+$')",
      "string.match('tab\there', '%s')", "string.match(string.char(0) .. 'a', '%z')", "string.match('abc', '.-$')",
      "string.match('key=', '(%w+)=(%w*)')", "string.match('abc', 'a?b?c?d?')", "string.match('x', '(x)(y?)')",
      "string.gsub('hello world', 'o', '0')", "string.gsub('hello', '', '-')", "string.gsub('abc', '%w', '%0%0')",
      "string.gsub('hello world', '(%w+)', '<%1>')", "string.gsub('abc', 'b', '%%')", "string.gsub('a b c', ' ', '', 1)",
      "string.gsub('$x $y', '%$(%w+)', {x = 'one', y = false})", "string.gsub('abc', '.', {a = 1})",
      "string.gsub('abc', '%w', function(c) return c:upper() .. '.' end)", "string.gsub('abc', '^a', 'A')",
      "string.gsub('abc', '(b)', function() return nil end)", "string.gsub('x^y', '^', '!')",
      "('%d'):rep(3):gsub('%%d', '7')", "string.gsub('one two', '(%w+) (%w+)', '%2 %1')",
      "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t + 1] = w end "
      "return table.concat(t, ',') end)()",
      "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
      "return table.concat(t, ',') end)()",
      "(function() local n = 0 for _ in ('abc'):gmatch('') do n = n + 1 end return n end)()",
      "(function() local t = {} for p in ('abc'):gmatch('()') do t[#t + 1] = p end return table.concat(t) end)()",
      "(function() local t = {} for w in ('^a^b'):gmatch('^%a') do t[#t + 1] = w end return table.concat(t) end)()",
      "pcall(string.find, 'abc', '[a')", "pcall(string.find, 'abc', '%')", "pcall(string.match, 'abc', '(a')",
      "pcall(string.match, 'abc', 'a)')", "pcall(string.gsub, 'abc', 'a', '%2')", "pcall(string.gsub, 'abc', 'a', true)",
      "pcall(string.find, 'abc', '%f')", "pcall(string.match, 'abc', '%1')", "pcall(string.gsub, 'abc', '.', {a = {}})",
      "string.find(12345, 3)", "string.gsub(12345, 3, 9)",
  };
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  LuaState lua;
  const std::string show = "local function show(...) local t = {select('#', ...)} for i = 1, select('#', ...) do "
                           "local v = select(i, ...) t[#t + 1] = type(v) == 'boolean' and tostring(v) or "
                           "type(v) == 'string' and ('%q'):format(v) or tostring(v) end return table.concat(t, ' ') end ";
  for (const char* expression : expressions) {
    const std::string code = show + "shown = show(" + std::string(expression) + ")";
    // The two chunks are not given a common name here, unlike in the counted functions test,
    // because messages of failing calls are not compared word for word.
    ASSERT_EQ(luaL_dostring(plain, code.c_str()), 0) << expression << ": " << lua_tostring(plain, -1);
    lua_getglobal(plain, "shown");
    const std::string expected = lua_tostring(plain, -1);
    lua_pop(plain, 1);
    const auto error = lua.runString(code);
    ASSERT_FALSE(error.has_value()) << expression << ": " << *error;
    // A failing pcall returns two values, the first of them false, so show gives a string that
    // begins with "2 false". For those cases just these seven characters are compared; every other
    // result must match in full.
    const std::string shown = lua.getGlobal("shown").get<std::string>();
    // Error texts may differ in their wording; whether a call failed may not.
    if (expected.rfind("2 false", 0) == 0) EXPECT_EQ(shown.substr(0, 7), "2 false") << expression << ": " << shown;
    else EXPECT_EQ(shown, expected) << expression;
  }
  lua_close(plain);
}

TEST_F(LuaGuard, ARunawayChunkFailsToLoad) {
  // The body of a chunk runs while it is being loaded, so runString needs the same guard as call.
  // Here the stop comes back as the error text, since there is no result to carry a flag.
  const auto error = lua.runString("while true do end");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("time limit"), std::string::npos) << *error;
}

// The count hook never runs inside a C function: a backtracking or quadratic pattern held
// the game for hours. Each is stopped at the deadline, and the state takes the next call.
TEST_F(LuaGuard, StopsPatternsThatBacktrackOrGrowQuadratically) {
  // The raw string needs the LUA delimiter because "%b()" contains the characters that would close
  // a plain one. backtrack has forty a* items and a b that the text lacks, so about 10^23 ways to
  // share out forty letters would be tried. The patterns on big fail at each start only after
  // scanning the rest: a million starts over a million letters make some 5 * 10^11 steps. caught
  // repeats the search under pcall, which would swallow an ordinary error.
  ASSERT_FALSE(lua.runString(R"LUA(
    function ok() return 7 end
    local long = ("a"):rep(40)
    local backtrack = ("a*"):rep(40) .. "b"
    local big = ("x"):rep(1e6)
    cases = {
      find = function() return string.find(long, backtrack) end,
      match = function() return long:match(backtrack) end,
      gmatch = function() for _ in long:gmatch(backtrack) do end end,
      gsub = function() return big:gsub("x*y", "") end,
      lazy = function() return big:gsub("x-y", "") end,
      balance = function() return ("("):rep(1e6):gsub("%b()", "") end,
      backReference = function() return big:gsub("(x*)%1y", "") end,
      plainFind = function() return big:find(("x"):rep(5e5) .. "y", 1, true) end,
      caught = function() while true do pcall(string.find, long, backtrack) end end,
    }
    function run(name) return cases[name]() end
  )LUA").has_value());
  for (const char* name : {"find", "match", "gmatch", "gsub", "lazy", "balance", "backReference", "plainFind",
                           "caught"}) {
    const auto result = lua.call("run", {Dynamic(name)});
    EXPECT_NE(result.status, 0) << name;
    EXPECT_TRUE(result.stopped) << name;
    EXPECT_NE(result.value.get<std::string>().find("time limit"), std::string::npos) << name;
    EXPECT_EQ(lua.call("ok", {}).value, "7") << "after " << name;
  }
}

// A pattern of a million items nested a million C calls deep and overflowed the stack.
TEST_F(LuaGuard, DeepPatternsFailAsTooComplex) {
  // Each a? is optional, so the matcher must go on through the items even after the thousand
  // letters are used up. The refusal is an ordinary error that pcall catches, so the chunk itself
  // succeeds, and within the budget of 50 ms.
  ASSERT_FALSE(lua.runString(R"(
    ok, message = pcall(string.match, ("a"):rep(1000), ("a?"):rep(1e6))
  )").has_value());
  EXPECT_EQ(lua.getGlobal("ok"), false);
  EXPECT_NE(lua.getGlobal("message").get<std::string>().find("pattern too complex"), std::string::npos);
}

// One instruction may do milliseconds of work inside a library call: each copy here is 8 MB,
// and with a check every ten thousand instructions thousands of copies ran past the deadline.
TEST_F(LuaGuard, WorkInsideAllocatingLibraryCallsCountsTowardTheDeadline) {
  // The counter goes up after a copy is finished, so it holds the number of completed copies and
  // can still be read once the call was stopped. Fewer than 100 copies of 8 MB must fit into the
  // 50 ms budget and whatever runs on past it.
  ASSERT_FALSE(lua.runString(R"(
    copies = 0
    function copy()
      local s = ("x"):rep(2 ^ 23)
      while true do
        local upper = s:upper()
        copies = copies + 1
      end
    end
  )").has_value());
  const auto result = lua.call("copy", {});
  EXPECT_TRUE(result.stopped);
  const double copies = lua.getGlobal("copies").get<double>();
  EXPECT_LT(copies, 100) << "copies made past the deadline";
}

// table.sort ran in C: a long sort, or one whose input defeats its pivots, went on past the
// deadline. As script code it is stopped like any loop, and it still sorts as before.
TEST_F(LuaGuard, SortIsStoppedLikeAnyLoopAndSortsAsBefore) {
  // In e, 211 is prime and does not divide 7919, so the 200 values are distinct and scrambled: i =
  // 1 gives 112 and i = 2 gives 13. Their order is asserted inside the script, so a wrong sort
  // shows as a failed call. The three pcalls cover items that cannot be compared, a comparator
  // that is not a function and an argument that is not a table.
  ASSERT_FALSE(lua.runString(R"(
    descending = {} for i = 1, 3e5 do descending[i] = -i end
    function long() table.sort(descending) end
    function sorted()
      local a = {5, 3, 9, 1, 1, 7, 0.5, -2}
      table.sort(a)
      local b = {"pear", "apple", "fig", "kiwi"}
      table.sort(b, function(x, y) return x > y end)
      local c = {} table.sort(c)
      local d = {3} table.sort(d)
      local okMixed = pcall(table.sort, {1, "x", 2})
      local okBad = pcall(table.sort, {2, 1}, 7)
      local okNotTable = pcall(table.sort, 7)
      local e = {} for i = 1, 200 do e[i] = (i * 7919) % 211 end
      table.sort(e, function(x, y) return x < y end)
      for i = 2, #e do assert(e[i - 1] <= e[i]) end
      return table.concat(a, " ") .. "|" .. table.concat(b, " ") .. "|" .. #c .. d[1] ..
             tostring(okMixed) .. tostring(okBad) .. tostring(okNotTable)
    end
  )").has_value());
  // The budget is cut to 1 ms only after the chunk has run, since building the list of 300000
  // numbers must not be stopped itself. It is raised again before sorted, which has to finish.
  lua.setBudget(std::chrono::milliseconds(1));
  EXPECT_TRUE(lua.call("long", {}).stopped);
  lua.setBudget(std::chrono::seconds(1));
  const auto result = lua.call("sorted", {});
  ASSERT_EQ(result.status, 0) << result.value;
  // After the two sorted lists, "03" is the length of the empty table followed by the single item
  // of d, and each "false" is one refused call in the order above.
  EXPECT_EQ(result.value, "-2 0.5 1 1 3 5 7 9|pear kiwi fig apple|03falsefalsefalse");
}

// Without a cap a script stopped the collector and filled the process's memory in a loop.
// Past the cap the call is stopped; the state is spent and refuses every later entry.
TEST_F(LuaGuard, MemoryPastTheCapStopsTheCallAndSpendsTheState) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The cases reach the cap by many small tables, by one string that doubles, by a single huge
  // request, under pcall and by one very long table. In CaughtEachTime the appended #keep makes
  // each string different; Lua stores equal strings once, so without it the list would hold one
  // string many times.
  const Case cases[] = {
      {"TablesInALoop", "local keep = {} while true do keep[#keep + 1] = {1, 2, 3, 4} end"},
      {"DoublingString", "local s = 'x' while true do s = s .. s end"},
      {"OneHugeRep", "local s = ('x'):rep(2 ^ 30)"},
      {"CaughtEachTime", "local keep = {} while true do pcall(function() keep[#keep + 1] = ('y'):rep(2 ^ 20) .. #keep end) end"},
      {"ConcatOfMany", "local t = {} for i = 1, 1e7 do t[i] = 'abcdefgh' end return table.concat(t)"},
  };
  for (const Case& one : cases) {
    // Each case needs a state of its own, because passing the cap spends it for good. The
    // fixture's state is not used here.
    LuaState state;
    state.setMemoryLimit(16u << 20);
    ASSERT_FALSE(state.runString("function hog() " + std::string(one.script) + " end function ok() return 1 end")
                     .has_value());
    EXPECT_FALSE(state.spent());
    const auto result = state.call("hog", {});
    EXPECT_NE(result.status, 0) << one.name;
    EXPECT_TRUE(result.stopped) << one.name;
    EXPECT_TRUE(state.spent()) << one.name;
    EXPECT_NE(result.value.get<std::string>().find("more than its 16 MB of memory"), std::string::npos) << one.name;
    // The request that would pass the cap must be refused and not counted, so usage stays within
    // the limit even for the single request of 2^30 bytes.
    EXPECT_LE(state.memoryUsed(), state.memoryLimit()) << one.name;
    EXPECT_NE(state.call("ok", {}).status, 0) << one.name << ": a spent state runs nothing more";
    EXPECT_TRUE(state.runString("x = 1").has_value()) << one.name;
  }
}

TEST(LuaSandbox, CollectgarbageOnlyCountsAndCollects) {
  LuaState lua;
  // A refused option raises an error, so each of the last three globals takes false, the first
  // result of pcall. Stopping or slowing the collector would let garbage pile up against the
  // memory cap.
  ASSERT_FALSE(lua.runString(R"(
    kb = collectgarbage("count")
    collectgarbage()
    collectgarbage("collect")
    collectgarbage("step")
    stop = pcall(collectgarbage, "stop")
    pause = pcall(collectgarbage, "setpause", 1000)
    stepmul = pcall(collectgarbage, "setstepmul", 1)
  )").has_value());
  EXPECT_GT(lua.getGlobal("kb").get<double>(), 0);
  for (const char* refused : {"stop", "pause", "stepmul"}) EXPECT_EQ(lua.getGlobal(refused), false) << refused;
}

// Keeps a copy of the arguments of each host call, so they can be checked after the script has
// finished.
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
  // The five calls cover no arguments, plain values, kinds that cannot be passed, one argument too
  // many and an error thrown by the host. Only the first three reach record, and each arrives
  // there with five arguments, the unused ones null.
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
  // The table and the function passed in the third call each leave one line in the trace. The
  // number in the first is Lua's type code for a table, LUA_TTABLE.
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_NE(traces[0].find("lua type error (5)"), std::string::npos) << traces[0];
  EXPECT_EQ(lua.getGlobal("ok6"), false);
  EXPECT_NE(lua.getGlobal("e6").get<std::string>().find("> 5 arguments is not supported"), std::string::npos);
  EXPECT_EQ(lua.getGlobal("okF"), false);
  EXPECT_NE(lua.getGlobal("eF").get<std::string>().find("no such actor"), std::string::npos);
}

// Every call copied its text arguments whole: a script handing a megabyte name to a host
// function on each of many calls made the game copy and keep as much.
TEST(LuaHostFunctions, TextArgumentsPastTheLimitFailBeforeTheHostIsCalled) {
  LuaState lua;
  Recorded recorded;
  lua.registerFunction("record", [&](const LuaState::Arguments& a) -> Dynamic {
    recorded.calls.push_back(a);
    return nullptr;
  });
  const std::string limit = std::to_string(LuaState::kMaxArgumentBytes);
  // The limit is inclusive: a text of exactly that many bytes passes, one byte more fails. The
  // accepted text is the second argument, so the check is not tied to the first position. The
  // number is pasted into the script from the constant, so the test follows a change of the limit.
  ASSERT_FALSE(lua.runString("atLimit = pcall(record, 1, ('n'):rep(" + limit + "))\n" +
                             "past, pastError = pcall(record, ('n'):rep(" + limit + " + 1))")
                   .has_value());
  EXPECT_EQ(lua.getGlobal("atLimit"), true);
  EXPECT_EQ(lua.getGlobal("past"), false);
  EXPECT_NE(lua.getGlobal("pastError").get<std::string>().find("an argument is longer than " + limit + " bytes"),
            std::string::npos);
  ASSERT_EQ(recorded.calls.size(), 1u) << "the host never sees the long one";
  EXPECT_EQ(recorded.calls[0][1].get<std::string>().size(), LuaState::kMaxArgumentBytes);
}

// A shared or cyclic table made one conversion build about 2^32 nodes, outside any guard.
TEST(LuaValues, SharedAndCyclicTablesConvertOnceWithinABudget) {
  LuaState lua;
  // shared is 31 tables, but 2^30 different paths lead to the innermost one, so a conversion that
  // followed every path would not end in useful time. wide has no sharing and tests the budget on
  // its own: of its million items at most 10000 may come back.
  ASSERT_FALSE(lua.runString(R"(
    cyclic = {} cyclic[1] = cyclic cyclic[2] = cyclic
    shared = {} for i = 1, 30 do shared = {shared, shared} end
    wide = {} for i = 1, 1e6 do wide[i] = i end
    record = {} record.self = record record.n = 1
  )").has_value());
  const Dynamic cyclic = lua.getGlobal("cyclic");
  EXPECT_EQ(cyclic, Dynamic::parse("[null, null]")) << "a table reached again is null";
  EXPECT_EQ(lua.getGlobal("shared").dump().size() < 64 * 1024, true);
  EXPECT_LE(lua.getGlobal("wide").size(), 10000u);
  // Only the reference back to the table becomes null; the other fields of the same record are
  // still converted.
  const Dynamic record = lua.getGlobal("record");
  EXPECT_TRUE(record["self"].is_null());
  EXPECT_EQ(record["n"], 1.0);
}

// The per-frame read-backs need a number, a flag or a short text: anything else is nil.
TEST(LuaValues, ScalarReadsTakeNumbersFlagsAndShortTextsOnly) {
  LuaState lua;
  // t contains itself and long is a million characters, so converting either would cost far more
  // than a read made each frame should. s stays the text "12" and is not turned into a number.
  ASSERT_FALSE(lua.runString(R"(
    n = 4.5 b = true s = "12" t = {} t[1] = t f = print long = ("1"):rep(1e6)
  )").has_value());
  EXPECT_EQ(lua.getScalarGlobal("n"), 4.5);
  EXPECT_EQ(lua.getScalarGlobal("b"), true);
  EXPECT_EQ(lua.getScalarGlobal("s"), "12");
  for (const char* none : {"t", "f", "long", "missing"}) EXPECT_TRUE(lua.getScalarGlobal(none).is_null()) << none;
}

TEST(LuaValues, CrossInBothDirectionsByKind) {
  LuaState lua;
  const Dynamic record = Dynamic::parse(R"({"n":1.5,"s":"x","b":true,"list":[1,"two",[3]],"rec":{"k":2}})");
  lua.setGlobal("v", record);
  // These asserts check the values as the script sees them, nested ones included: the host's list
  // counts from 0, the Lua table from 1. sparse has keys 1 and 3 but no 2, so it must come back as
  // a record, with the number 3 turned into the key "3".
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
  // A function has no host form, so it reads as null and leaves one line in the trace.
  EXPECT_TRUE(lua.getGlobal("f").is_null());
  trace::setSink(old);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("return value not supported"), std::string::npos);
  EXPECT_TRUE(lua.getGlobal("missing").is_null());
}

}  // namespace
