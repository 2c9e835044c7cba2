#pragma once
// One sandboxed Lua state for content read from disk (possibly downloaded with a mod).
//
// Opened: base without dofile, loadfile, load, loadstring, require, module and newproxy (no
// code or bytecode loading, no finalizers); string, table, math, bit; from os only time,
// clock and date. Never io, the rest of os, package, debug, ffi or jit.
//
// Every entry into the script (a chunk, a call) runs against a deadline: the JIT is off so
// an instruction-count hook sees every loop, and past the deadline the hook raises an error
// that the script's own pcall, xpcall and coroutine.resume cannot swallow.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

struct lua_State;

// Thrown by a host function to raise a script error (luaL_error) in the calling script.
class LuaScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LuaState {
 public:
  static constexpr int kMaxArguments = 5;
  // pcall, xpcall and coroutine.resume nested deeper fail with "C stack overflow".
  static constexpr int kMaxProtectedDepth = 200;
  // Always kMaxArguments long: missing trailing arguments are null.
  using Arguments = std::vector<Dynamic>;
  // A null result gives the script nothing.
  using HostFunction = std::function<Dynamic(const Arguments&)>;

  struct CallResult {
    int status = 0;       // lua_pcall's: 0 when the function returned normally
    Dynamic value;        // its one result, or the error value
    bool stopped = false;  // ran past the deadline
  };

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* raw() const { return L_; }

  // Loads and runs a chunk; the error text, or nothing when it ran.
  std::optional<std::string> runFile(const std::string& path);
  std::optional<std::string> runString(const std::string& code, const std::string& chunkName = "chunk");

  // Calls the global function `name` with one result; nothing is left on the stack.
  CallResult call(const std::string& name, const std::vector<Dynamic>& args);

  void setGlobal(const std::string& name, const Dynamic& value);
  Dynamic getGlobal(const std::string& name);
  void registerFunction(const std::string& name, HostFunction function);

  // The work one entry may do before it is stopped.
  void setBudget(std::chrono::steady_clock::duration budget) { budget_ = budget; }
  std::chrono::steady_clock::duration budget() const { return budget_; }

  static std::string luaVersion();
  static std::string jitVersion();

 private:
  static int dispatch(lua_State* L);
  static int guardedCall(lua_State* L);
  static int guardedXpcall(lua_State* L);
  static int guardedHandler(lua_State* L);
  static void countHook(lua_State* L, struct lua_Debug* ar);
  static LuaState* of(lua_State* L);
  void openSandbox();
  void guardProtectedCalls();
  void beginEntry();
  std::optional<std::string> runLoaded(int loadStatus);

  lua_State* L_ = nullptr;
  std::vector<std::unique_ptr<HostFunction>> functions_;
  std::chrono::steady_clock::duration budget_ = std::chrono::seconds(1);
  std::chrono::steady_clock::time_point deadline_{};
  bool expired_ = false;
  int depth_ = 0;  // entries in progress: a host function may call back into the script
  int protectedDepth_ = 0;  // guarded pcall, xpcall and coroutine.resume in progress
};
