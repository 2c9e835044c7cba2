#include "engine/lua/LuaState.h"

#include <lua.hpp>

#include "engine/core/Error.h"
#include "engine/lua/LuaValue.h"

namespace {

// The registry slot that leads from a lua_State back to its LuaState.
char kOwnerKey;
// Instructions between two deadline checks: cheap, and far below a millisecond of work.
constexpr int kHookInterval = 10000;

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
int invokeHost(lua_State* L, const LuaState::HostFunction& function, std::string& error) {
  const int count = lua_gettop(L);
  if (count > LuaState::kMaxArguments) {
    error = "> 5 arguments is not supported";
    return -1;
  }
  try {
    LuaState::Arguments args(LuaState::kMaxArguments);
    for (int i = 0; i < count; ++i) args[i] = luavalue::argument(L, i + 1);
    const Dynamic result = function(args);
    if (result.is_null()) return 0;
    luavalue::push(L, result);
    return 1;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "host function failed";
  }
  return -1;
}

}  // namespace

LuaState::LuaState() {
  L_ = luaL_newstate();
  if (!L_) throw EngineError("cannot create a Lua state (out of memory)");
  lua_pushlightuserdata(L_, &kOwnerKey);
  lua_pushlightuserdata(L_, this);
  lua_rawset(L_, LUA_REGISTRYINDEX);
  // Compiled traces do not run count hooks; the interpreter does.
  luaJIT_setmode(L_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  openSandbox();
  guardProtectedCalls();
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

LuaState* LuaState::of(lua_State* L) {
  lua_pushlightuserdata(L, &kOwnerKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* state = static_cast<LuaState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return state;
}

void LuaState::countHook(lua_State* L, lua_Debug*) {
  LuaState* self = of(L);
  if (!self || self->depth_ == 0) return;
  if (!self->expired_ && std::chrono::steady_clock::now() < self->deadline_) return;
  self->expired_ = true;
  luaL_error(L, "script stopped: it ran past its time limit");
}

// pcall, xpcall and coroutine.resume: the original, then the timeout passed on, so a
// script cannot catch the error that stops it. Each nests on the C stack, which LuaJIT does
// not count: a recursion through them would run thousands deep, a frame's work or more per
// call, before the Lua stack overflows. They stop at Lua's own C-call limit instead.
int LuaState::guardedCall(lua_State* L) {
  LuaState* self = of(L);
  if (self->protectedDepth_ >= kMaxProtectedDepth) return luaL_error(L, "C stack overflow");
  const int count = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  ++self->protectedDepth_;
  const int status = lua_pcall(L, count, LUA_MULTRET, 0);
  --self->protectedDepth_;
  if (status != 0) return lua_error(L);  // the original's own error, such as a bad argument
  if (self->expired_) return luaL_error(L, "script stopped: it ran past its time limit");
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
  if (of(L)->expired_) {
    lua_settop(L, 1);
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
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

namespace {
struct EntryScope {
  int& depth;
  explicit EntryScope(int& d) : depth(d) { ++depth; }
  ~EntryScope() { --depth; }
};
}  // namespace

void LuaState::beginEntry() {
  if (depth_ > 0) return;
  deadline_ = std::chrono::steady_clock::now() + budget_;
  expired_ = false;
  protectedDepth_ = 0;
}

std::optional<std::string> LuaState::runLoaded(int loadStatus) {
  if (loadStatus != 0) {
    std::string error = errorText(L_, -1);
    lua_pop(L_, 1);
    return error;
  }
  beginEntry();
  EntryScope scope(depth_);
  if (lua_pcall(L_, 0, 0, 0) != 0) {
    std::string error = errorText(L_, -1);
    lua_pop(L_, 1);
    return error;
  }
  return std::nullopt;
}

std::optional<std::string> LuaState::runFile(const std::string& path) {
  return runLoaded(luaL_loadfile(L_, path.c_str()));
}

std::optional<std::string> LuaState::runString(const std::string& code, const std::string& chunkName) {
  return runLoaded(luaL_loadbuffer(L_, code.data(), code.size(), ("=" + chunkName).c_str()));
}

LuaState::CallResult LuaState::call(const std::string& name, const std::vector<Dynamic>& args) {
  CallResult result;
  const int top = lua_gettop(L_);
  if (!lua_checkstack(L_, static_cast<int>(args.size()) + 2)) {
    result.status = LUA_ERRMEM;
    return result;
  }
  beginEntry();
  {
    EntryScope scope(depth_);
    pushRawGlobal(L_, name);
    for (const auto& arg : args) luavalue::push(L_, arg);
    result.status = lua_pcall(L_, static_cast<int>(args.size()), 1, 0);
  }
  const int type = lua_type(L_, -1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) result.value = std::string(lua_tostring(L_, -1));
  result.stopped = expired_;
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

void LuaState::registerFunction(const std::string& name, HostFunction function) {
  functions_.push_back(std::make_unique<HostFunction>(std::move(function)));
  lua_pushlstring(L_, name.data(), name.size());
  lua_pushlightuserdata(L_, functions_.back().get());
  lua_pushcclosure(L_, dispatch, 1);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

std::string LuaState::luaVersion() { return LUA_VERSION; }
std::string LuaState::jitVersion() { return LUAJIT_VERSION; }
