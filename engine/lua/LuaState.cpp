#include "engine/lua/LuaState.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/Error.h"
#include "engine/core/Trace.h"
#include "engine/lua/LuaStringPatterns.h"
#include "engine/lua/LuaValue.h"

namespace {

// Instructions between two deadline checks. Few, as one instruction may cost milliseconds
// without allocating (comparing or interning a long string, shifting a large table); the
// check itself is a clock read.
constexpr int kHookInterval = 100;
constexpr const char* kTimeStop = "script stopped: it ran past its time limit";
constexpr const char* kMemoryStop = "script stopped: it used more than its %d MB of memory";
constexpr const char* kFrameSkip = "script skipped: this frame's script time is used up";

// table.sort as script code, so the count hook sees its work: the library's quicksort runs
// in C, and an input made to defeat its pivots takes quadratic time out of the hook's reach.
// A heap sort: n log n comparisons whatever the order, and no reads past the end for an
// order function that contradicts itself.
constexpr const char* kSort = R"LUA(
local rawget, rawset, type, error, floor = rawget, rawset, type, error, math.floor
local function lessThan(a, b) return a < b end
return function(t, less)
  if type(t) ~= "table" then error("bad argument #1 to 'sort' (table expected, got " .. type(t) .. ")", 2) end
  if less == nil then
    less = lessThan
  elseif type(less) ~= "function" then
    error("bad argument #2 to 'sort' (function expected, got " .. type(less) .. ")", 2)
  end
  local n = #t
  local function sift(root, last)
    local value = rawget(t, root)
    while true do
      local child = root * 2
      if child > last then break end
      if child < last and less(rawget(t, child), rawget(t, child + 1)) then child = child + 1 end
      if not less(value, rawget(t, child)) then break end
      rawset(t, root, rawget(t, child))
      root = child
    end
    rawset(t, root, value)
  end
  for root = floor(n / 2), 1, -1 do sift(root, n) end
  for last = n, 2, -1 do
    local top = rawget(t, 1)
    rawset(t, 1, rawget(t, last))
    rawset(t, last, top)
    sift(1, last - 1)
  end
end
)LUA";

// string.format reaches a __tostring and os.time an __index from C; coroutine.wrap nests a
// resume on the C stack. Only calls with a table or userdata argument are counted, so the
// common ones stay tail calls and keep the script's own line in their error messages.
constexpr const char* kCounted = R"LUA(
local enter, leave, withMetatables, format, time, create, resume, type, error = ...
local function countedFormat(...)
  if withMetatables(...) then enter() return leave(format(...)) end
  return format(...)
end
local function countedTime(...)
  if withMetatables(...) then enter() return leave(time(...)) end
  return time(...)
end
local function finish(ok, ...)
  if ok then return ... end
  error((...), 2)
end
local function wrap(f)
  if type(f) ~= "function" then error("bad argument #1 to 'wrap' (function expected, got " .. type(f) .. ")", 2) end
  local co = create(f)
  return function(...) return finish(resume(co, ...)) end
end
return countedFormat, countedTime, wrap
)LUA";

std::string errorText(lua_State* L, int index) {
  if (const char* text = lua_tostring(L, index)) return text;
  return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

// The host's own reads and writes of globals run outside any protected call, so they
// must not run a metamethod the script put on _G: an error there would end the process.
void pushRawGlobal(lua_State* L, const std::string& name) {
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, LUA_GLOBALSINDEX);
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

// Runs a host function; the number of results, or -1 with the error text in `error`.
// Everything with a destructor lives here, so the caller's lua_error unwinds nothing of ours.
// The result is pushed outside the try: a push that runs out of memory raises a Lua error,
// which a catch-all would swallow.
int invokeHost(lua_State* L, const LuaState::HostFunction& function, std::string& error) {
  const int count = lua_gettop(L);
  if (count > LuaState::kMaxArguments) {
    error = "> 5 arguments is not supported";
    return -1;
  }
  for (int i = 1; i <= count; ++i) {
    if (lua_type(L, i) == LUA_TSTRING && lua_objlen(L, i) > LuaState::kMaxArgumentBytes) {
      error = "an argument is longer than " + std::to_string(LuaState::kMaxArgumentBytes) + " bytes";
      return -1;
    }
  }
  Dynamic result;
  try {
    LuaState::Arguments args(LuaState::kMaxArguments);
    for (int i = 0; i < count; ++i) args[i] = luavalue::argument(L, i + 1);
    result = function(args);
  } catch (const std::exception& e) {
    error = e.what();
    return -1;
  } catch (...) {
    error = "host function failed";
    return -1;
  }
  if (result.is_null()) return 0;
  luavalue::push(L, result);
  return 1;
}

// LuaJIT takes a chunk whose first byte (after a '#' line) is ESC as bytecode.
bool isCompiled(const std::string& text) {
  size_t start = 0;
  if (!text.empty() && text[0] == '#') {
    start = text.find_first_of("\r\n");
    if (start == std::string::npos) return false;
    start = text.find_first_not_of("\r\n", start);
    if (start == std::string::npos) return false;
  }
  return start < text.size() && text[start] == '\033';
}

std::string shownName(const std::string& chunkName) {
  return !chunkName.empty() && (chunkName[0] == '@' || chunkName[0] == '=') ? chunkName.substr(1) : chunkName;
}

// collectgarbage keeps what a script may want (its memory use, a collection); stopping the
// collector or changing its pace would only help a script fill its cap sooner.
int guardedCollect(lua_State* L) {
  const char* option = luaL_optstring(L, 1, "collect");
  for (const char* allowed : {"collect", "count", "step"}) {
    if (std::strcmp(option, allowed) != 0) continue;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
  }
  return luaL_error(L, "collectgarbage(\"%s\") is not available to a song's script", option);
}

bool hasMetatable(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if ((type != LUA_TTABLE && type != LUA_TUSERDATA) || !lua_getmetatable(L, index)) return false;
  lua_pop(L, 1);
  return true;
}

int withMetatables(lua_State* L) {
  bool found = false;
  for (int i = 1; i <= lua_gettop(L) && !found; ++i) found = hasMetatable(L, i);
  lua_pushboolean(L, found);
  return 1;
}

int enterCounted(lua_State* L) {
  LuaState::enterFromC(L);
  return 0;
}

int leaveCounted(lua_State* L) {
  LuaState::leaveFromC(L);
  return lua_gettop(L);
}

// LuaJIT's own shifts every slot from #t + 1 down to the position: given -2^31 it ran for
// 20 s without allocating. A position below 1 is refused, as later Lua versions do.
int boundedInsert(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer end = static_cast<lua_Integer>(lua_objlen(L, 1)) + 1;
  lua_Integer position = end;
  switch (lua_gettop(L)) {
    case 2: break;
    case 3:
      position = luaL_checkinteger(L, 2);
      luaL_argcheck(L, position >= 1 && position <= INT32_MAX, 2, "position out of bounds");
      for (lua_Integer i = end; i > position; --i) {
        lua_rawgeti(L, 1, static_cast<int>(i - 1));
        lua_rawseti(L, 1, static_cast<int>(i));
      }
      break;
    default: return luaL_error(L, "wrong number of arguments to 'insert'");
  }
  lua_rawseti(L, 1, static_cast<int>(position));
  return 0;
}

}  // namespace

// The outermost entry sets the deadline and arms the memory cap; between entries the cap is
// off, as the host's own pushes run outside any protected call and must never fail.
class LuaState::EntryScope {
 public:
  explicit EntryScope(LuaState& state) : state_(state) {
    if (state_.depth_++ > 0) return;
    start_ = std::chrono::steady_clock::now();
    state_.deadline_ = start_ + state_.frame_.entryLimit(start_, state_.budget_);
    state_.expired_ = false;
    state_.callDepth_ = 0;
    state_.memory_.arm(state_.deadline_);
  }
  ~EntryScope() {
    if (--state_.depth_ > 0) return;
    state_.memory_.disarm();
    state_.frame_.finish(std::chrono::steady_clock::now() - start_, state_.stopping());
  }
  EntryScope(const EntryScope&) = delete;
  EntryScope& operator=(const EntryScope&) = delete;

 private:
  LuaState& state_;
  std::chrono::steady_clock::time_point start_{};
};

LuaState::LuaState() {
  L_ = luaL_newstate();
  if (!L_) throw EngineError("cannot create a Lua state (out of memory)");
  memory_.attach(L_, this);
  // Compiled traces do not run count hooks; the interpreter does.
  luaJIT_setmode(L_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  openSandbox();
  guardProtectedCalls();
  replaceUnboundedFunctions();
  countReentries();
  lua_sethook(L_, countHook, LUA_MASKCOUNT, kHookInterval);
}

LuaState::~LuaState() { lua_close(L_); }

void LuaState::openSandbox() {
  openLibrary(L_, luaopen_base, "");
  openLibrary(L_, luaopen_string, LUA_STRLIBNAME);
  openLibrary(L_, luaopen_table, LUA_TABLIBNAME);
  openLibrary(L_, luaopen_math, LUA_MATHLIBNAME);
  openLibrary(L_, luaopen_bit, LUA_BITLIBNAME);
  for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require", "module", "newproxy"}) {
    lua_pushnil(L_);
    lua_setglobal(L_, name);
  }
  openLibrary(L_, luaopen_os, LUA_OSLIBNAME);
  lua_getglobal(L_, LUA_OSLIBNAME);
  const int full = lua_gettop(L_);
  lua_createtable(L_, 0, 3);
  for (const char* name : {"time", "clock", "date"}) {
    lua_getfield(L_, full, name);
    lua_setfield(L_, -2, name);
  }
  lua_pushvalue(L_, -1);
  lua_setglobal(L_, LUA_OSLIBNAME);
  // The loaded-modules table would still hold the whole library.
  lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
  if (lua_istable(L_, -1)) {
    lua_pushvalue(L_, -2);
    lua_setfield(L_, -2, LUA_OSLIBNAME);
  }
  lua_settop(L_, full - 1);
}

void LuaState::guardProtectedCalls() {
  auto wrap = [this](const char* table, const char* name, lua_CFunction guard) {
    if (table) {
      lua_getglobal(L_, table);
      if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        return;
      }
    } else {
      lua_pushvalue(L_, LUA_GLOBALSINDEX);
    }
    lua_getfield(L_, -1, name);
    lua_pushcclosure(L_, guard, 1);
    lua_setfield(L_, -2, name);
    lua_pop(L_, 1);
  };
  wrap(nullptr, "pcall", guardedCall);
  wrap(nullptr, "xpcall", guardedXpcall);
  wrap("coroutine", "resume", guardedCall);
}

void LuaState::replaceUnboundedFunctions() {
  lua_getglobal(L_, LUA_STRLIBNAME);
  luastringpatterns::install(L_, checkpoint);
  lua_pop(L_, 1);
  if (luaL_loadbuffer(L_, kSort, std::strlen(kSort), "=table.sort") != 0 || lua_pcall(L_, 0, 1, 0) != 0) {
    const std::string error = errorText(L_, -1);
    lua_close(L_);
    throw EngineError("cannot set up the script sandbox: " + error);
  }
  lua_getglobal(L_, LUA_TABLIBNAME);
  lua_insert(L_, -2);
  lua_setfield(L_, -2, "sort");
  lua_pop(L_, 1);
  lua_getglobal(L_, "collectgarbage");
  lua_pushcclosure(L_, guardedCollect, 1);
  lua_setglobal(L_, "collectgarbage");
  lua_getglobal(L_, LUA_TABLIBNAME);
  lua_pushcfunction(L_, boundedInsert);
  lua_setfield(L_, -2, "insert");
  lua_pop(L_, 1);
}

// After guardProtectedCalls: wrap resumes through the guarded coroutine.resume.
void LuaState::countReentries() {
  if (luaL_loadbuffer(L_, kCounted, std::strlen(kCounted), "=counted") != 0) {
    const std::string error = errorText(L_, -1);
    lua_close(L_);
    throw EngineError("cannot set up the script sandbox: " + error);
  }
  lua_pushcfunction(L_, enterCounted);
  lua_pushcfunction(L_, leaveCounted);
  lua_pushcfunction(L_, withMetatables);
  const std::pair<const char*, const char*> originals[] = {
      {LUA_STRLIBNAME, "format"}, {LUA_OSLIBNAME, "time"}, {LUA_COLIBNAME, "create"}, {LUA_COLIBNAME, "resume"}};
  for (const auto& [table, name] : originals) {
    lua_getglobal(L_, table);
    lua_getfield(L_, -1, name);
    lua_remove(L_, -2);
  }
  lua_getglobal(L_, "type");
  lua_getglobal(L_, "error");
  if (lua_pcall(L_, 9, 3, 0) != 0) {
    const std::string error = errorText(L_, -1);
    lua_close(L_);
    throw EngineError("cannot set up the script sandbox: " + error);
  }
  const std::pair<const char*, const char*> counted[] = {
      {LUA_STRLIBNAME, "format"}, {LUA_OSLIBNAME, "time"}, {LUA_COLIBNAME, "wrap"}};
  for (int i = 0; i < 3; ++i) {
    lua_getglobal(L_, counted[i].first);
    lua_pushvalue(L_, -4 + i);
    lua_setfield(L_, -2, counted[i].second);
    lua_pop(L_, 1);
  }
  lua_pop(L_, 3);
  lua_getglobal(L_, "tostring");
  lua_pushcclosure(L_, boundedPrint, 1);
  lua_setglobal(L_, "print");
}

LuaState* LuaState::of(lua_State* L) { return static_cast<LuaState*>(LuaMemoryGuard::ownerOf(L)); }

void LuaState::countHook(lua_State* L, lua_Debug*) { checkpoint(L); }

// Stops the entry in progress once it is past its deadline or its memory.
void LuaState::checkpoint(lua_State* L) {
  LuaState* self = of(L);
  if (!self || self->depth_ == 0) return;
  if (!self->stopping() && std::chrono::steady_clock::now() < self->deadline_) return;
  if (self->memory_.exhausted()) luaL_error(L, kMemoryStop, static_cast<int>(self->memory_.limit() >> 20));
  self->expired_ = true;
  luaL_error(L, kTimeStop);
}

std::string LuaState::spentReason() const {
  if (memory_.exhausted()) return "it used more than " + std::to_string(memory_.limit() >> 20) + " MB";
  return frame_.overloaded() ? frame_.reason() : "";
}

std::string LuaState::stopMessage() const {
  if (!memory_.exhausted()) return frame_.overloaded() ? "script closed: " + spentReason() : kTimeStop;
  char text[96];
  std::snprintf(text, sizeof text, kMemoryStop, static_cast<int>(memory_.limit() >> 20));
  return text;
}

// pcall, xpcall and coroutine.resume: the original, then the timeout passed on, so a
// script cannot catch the error that stops it. Each nests on the C stack and counts as a
// re-entry; the level it ends on is put back, whatever counted levels an error unwound.
int LuaState::guardedCall(lua_State* L) {
  LuaState* self = of(L);
  const int depth = self->callDepth_;
  if (depth >= kMaxCallDepth) return luaL_error(L, "C stack overflow");
  const int count = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  self->callDepth_ = depth + 1;
  const int status = lua_pcall(L, count, LUA_MULTRET, 0);
  self->callDepth_ = depth;  // also past counted levels an error unwound
  if (self->stopping()) {
    lua_settop(L, 0);
    checkpoint(L);
  }
  if (status != 0) return lua_error(L);  // the original's own error, such as a bad argument
  return lua_gettop(L);
}

// xpcall's handler runs on the error that stops the script too. A handler that never
// returns is then stopped in turn, and LuaJIT hands that error to the same handler, for
// ever: once stopped, the handler is passed over and the error goes on as it is.
int LuaState::guardedXpcall(lua_State* L) {
  if (lua_isfunction(L, 2)) {  // anything else is the original's bad argument
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, guardedHandler, 1);
    lua_replace(L, 2);
  }
  return guardedCall(L);  // the same upvalue: the original xpcall
}

int LuaState::guardedHandler(lua_State* L) {
  if (of(L)->stopping()) {
    lua_settop(L, 1);
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  enterFromC(L);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  leaveFromC(L);
  return lua_gettop(L);
}

void LuaState::enterFromC(lua_State* L) {
  LuaState* self = of(L);
  if (self->callDepth_ >= kMaxCallDepth) luaL_error(L, "C stack overflow");
  ++self->callDepth_;
}

void LuaState::leaveFromC(lua_State* L) { --of(L)->callDepth_; }

// The library's print, with the script's output capped: one print loop wrote 0.5 GB a second.
int LuaState::boundedPrint(lua_State* L) {
  LuaState* self = of(L);
  const int count = lua_gettop(L);
  for (int i = 1; i <= count; ++i) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, i);
    enterFromC(L);
    lua_call(L, 1, 1);
    leaveFromC(L);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    if (!text) return luaL_error(L, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
    if (i > 1) self->writeOutput("\t", 1);
    self->writeOutput(text, length);
    lua_pop(L, 1);
  }
  self->writeOutput("\n", 1);
  return 0;
}

void LuaState::writeOutput(const char* text, size_t length) {
  if (printed_ >= kMaxPrintBytes) return;
  const size_t written = std::min(length, kMaxPrintBytes - printed_);
  std::fwrite(text, 1, written, stdout);
  printed_ += written;
  if (printed_ < kMaxPrintBytes) return;
  if (text[written - 1] != '\n') std::fputc('\n', stdout);  // the log's line starts on its own
  std::fflush(stdout);
  ZV_TRACE("the script printed " + std::to_string(kMaxPrintBytes >> 20) + " MB; the rest of its output is dropped");
}

int LuaState::dispatch(lua_State* L) {
  {
    const auto* function = static_cast<const HostFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string error;
    const int results = invokeHost(L, *function, error);
    if (results >= 0) return results;
    luaL_where(L, 1);
    lua_pushlstring(L, error.data(), error.size());
    lua_concat(L, 2);
  }
  return lua_error(L);
}

std::optional<std::string> LuaState::runText(const std::string& text, const std::string& chunkName) {
  if (spent()) return stopMessage();
  if (frame_.frameUsedUp()) return kFrameSkip;
  if (isCompiled(text)) return shownName(chunkName) + ": a compiled chunk is refused; a script loads as Lua text only";
  int status = 0;
  {
    EntryScope scope(*this);
    status = luaL_loadbufferx(L_, text.data(), text.size(), chunkName.c_str(), "t");
    if (status == 0) status = lua_pcall(L_, 0, 0, 0);
  }
  if (status == 0) return std::nullopt;
  // A stop may surface as the error of a refused allocation: it is reported as the stop.
  std::string error = stopping() ? stopMessage() : errorText(L_, -1);
  lua_pop(L_, 1);
  return error;
}

std::optional<std::string> LuaState::runFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot open " + path;
  std::string text(kMaxScriptBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxScriptBytes)
    return path + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
  return runText(text, "@" + path);
}

std::optional<std::string> LuaState::runString(const std::string& code, const std::string& chunkName) {
  return runText(code, "=" + chunkName);
}

LuaState::CallResult LuaState::call(const std::string& name, const std::vector<Dynamic>& args) {
  CallResult result;
  if (spent()) {
    result.status = LUA_ERRMEM;
    result.value = stopMessage();
    result.stopped = true;
    return result;
  }
  const bool nested = depth_ > 0;  // a host function calling back in
  if ((!nested && frame_.frameUsedUp()) || (nested && callDepth_ >= kMaxCallDepth)) {
    result.status = LUA_ERRRUN;
    result.value = nested ? "C stack overflow" : kFrameSkip;
    result.skipped = !nested;
    return result;
  }
  const int top = lua_gettop(L_);
  if (!lua_checkstack(L_, static_cast<int>(args.size()) + 2)) {
    result.status = LUA_ERRMEM;
    return result;
  }
  // Pushed before the entry arms the cap: these pushes are not protected.
  pushRawGlobal(L_, name);
  for (const auto& arg : args) luavalue::push(L_, arg);
  {
    EntryScope scope(*this);
    const int depth = callDepth_;
    if (nested) ++callDepth_;
    result.status = lua_pcall(L_, static_cast<int>(args.size()), 1, 0);
    callDepth_ = depth;
    result.stopped = stopping();
  }
  const int type = lua_type(L_, -1);
  if (result.stopped)
    result.value = stopMessage();
  else if (type == LUA_TSTRING || type == LUA_TNUMBER)
    result.value = std::string(lua_tostring(L_, -1));
  lua_settop(L_, top);
  return result;
}

void LuaState::setGlobal(const std::string& name, const Dynamic& value) {
  lua_pushlstring(L_, name.data(), name.size());
  luavalue::push(L_, value);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

Dynamic LuaState::getGlobal(const std::string& name) {
  pushRawGlobal(L_, name);
  Dynamic value = luavalue::read(L_, -1);
  lua_pop(L_, 1);
  return value;
}

Dynamic LuaState::getScalarGlobal(const std::string& name) {
  pushRawGlobal(L_, name);
  Dynamic value;
  switch (lua_type(L_, -1)) {
    case LUA_TBOOLEAN: value = lua_toboolean(L_, -1) != 0; break;
    case LUA_TNUMBER: value = static_cast<double>(lua_tonumber(L_, -1)); break;
    case LUA_TSTRING: {
      size_t size = 0;
      const char* text = lua_tolstring(L_, -1, &size);
      if (size <= kMaxScalarText) value = std::string(text, size);
      break;
    }
    default: break;
  }
  lua_pop(L_, 1);
  return value;
}

void LuaState::registerFunction(const std::string& name, HostFunction function) {
  functions_.push_back(std::make_unique<HostFunction>(std::move(function)));
  lua_pushlstring(L_, name.data(), name.size());
  lua_pushlightuserdata(L_, functions_.back().get());
  lua_pushcclosure(L_, dispatch, 1);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

std::string LuaState::luaVersion() { return LUA_VERSION; }
std::string LuaState::jitVersion() { return LUAJIT_VERSION; }
