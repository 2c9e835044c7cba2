#pragma once
// One sandboxed Lua state for content read from disk (possibly downloaded with a mod).
//
// Opened: base without dofile, loadfile, load, loadstring, require, module and newproxy (no
// code or bytecode loading, no finalizers); string, table, math, bit; from os only time,
// clock and date. Never io, the rest of os, package, debug, ffi or jit. Chunks load as text
// only: LuaJIT runs bytecode unverified, so a compiled chunk could reach any memory.
//
// Every entry into the script (a chunk, a call) runs against a deadline: the JIT is off so
// an instruction-count hook sees every loop, and past the deadline the hook raises an error
// that the script's own pcall, xpcall and coroutine.resume cannot swallow. Library functions
// the hook cannot see into are kept short: the pattern functions count their steps, table.sort
// runs as script code, table.insert refuses a position below 1, and allocation past the
// deadline fails. The entries of one frame share a frame budget (LuaFrameBudget). The state's
// memory is capped: past the cap the entry is stopped the same way and the state is spent,
// every later entry refused, for its owner to close; a script that keeps taking too much of
// the game's time is spent too.
//
// Every way C code calls back into the script (pcall, xpcall and its handler,
// coroutine.resume and wrap, gsub replacements, metamethods reached from string.format,
// os.time and print, host functions calling in) nests on the C stack, which LuaJIT does not
// count: past kMaxCallDepth such levels the call fails with "C stack overflow". print writes
// at most kMaxPrintBytes over the state's life.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"
#include "engine/lua/LuaFrameBudget.h"
#include "engine/lua/LuaMemoryGuard.h"

struct lua_State;

// Thrown by a host function to raise a script error (luaL_error) in the calling script.
class LuaScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LuaState {
 public:
  static constexpr int kMaxArguments = 5;
  // A host function's text argument longer than this fails the call before it is copied:
  // a host keeps names and ids, never megabytes.
  static constexpr size_t kMaxArgumentBytes = 64u << 10;
  // Re-entries from C nested deeper fail with "C stack overflow": each may hold a library
  // buffer of 8 KB on the C stack, more under the sanitizers.
  static constexpr int kMaxCallDepth = 200;
  // What print writes over the state's life; past it the rest is dropped, once logged.
  static constexpr size_t kMaxPrintBytes = 1u << 20;
  // A script file larger than this is refused unread.
  static constexpr size_t kMaxScriptBytes = 8u << 20;
  // A text global longer than this reads as nil through getScalarGlobal.
  static constexpr size_t kMaxScalarText = 64;
  // Always kMaxArguments long: missing trailing arguments are null.
  using Arguments = std::vector<Dynamic>;
  // A null result gives the script nothing.
  using HostFunction = std::function<Dynamic(const Arguments&)>;

  struct CallResult {
    int status = 0;       // lua_pcall's: 0 when the function returned normally
    Dynamic value;        // its one result, or the error value
    bool stopped = false;  // ran past the deadline or the memory cap
    bool skipped = false;  // not run: this frame's script time was used up
  };

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* raw() const { return L_; }

  // Loads and runs a text chunk; the error text, or nothing when it ran.
  std::optional<std::string> runFile(const std::string& path);
  std::optional<std::string> runString(const std::string& code, const std::string& chunkName = "chunk");

  // Calls the global function `name` with one result; nothing is left on the stack.
  CallResult call(const std::string& name, const std::vector<Dynamic>& args);

  void setGlobal(const std::string& name, const Dynamic& value);
  Dynamic getGlobal(const std::string& name);
  // A global that the host needs only as a number, a flag or a short text: any other value
  // (a table among them) reads as nil, at no cost however large it is.
  Dynamic getScalarGlobal(const std::string& name);
  void registerFunction(const std::string& name, HostFunction function);

  // The work one entry may do before it is stopped.
  void setBudget(std::chrono::steady_clock::duration budget) { budget_ = budget; }
  std::chrono::steady_clock::duration budget() const { return budget_; }
  void setMemoryLimit(size_t bytes) { memory_.setLimit(bytes); }
  size_t memoryLimit() const { return memory_.limit(); }
  size_t memoryUsed() const { return memory_.used(); }
  // The script time of all entries of one frame; the owner marks each frame's start. Before
  // the first mark (the script's set-up) each entry has its own budget only.
  void setFrameBudget(std::chrono::steady_clock::duration budget) { frame_.setFrameLimit(budget); }
  void beginFrame() { frame_.beginFrame(std::chrono::steady_clock::now()); }
  // An entry reached the memory cap, or the script took too much of the game's time: the
  // state refuses every later entry.
  bool spent() const { return memory_.exhausted() || frame_.overloaded(); }
  // Why it is spent, for the log ("it used more than 64 MB").
  std::string spentReason() const;

  // C code about to call back into the script, and back from it. Past kMaxCallDepth the
  // first raises "C stack overflow". An error unwinds past leaveFromC: the protected call it
  // reaches puts the count back.
  static void enterFromC(lua_State* L);
  static void leaveFromC(lua_State* L);

  static std::string luaVersion();
  static std::string jitVersion();

 private:
  static int dispatch(lua_State* L);
  static int guardedCall(lua_State* L);
  static int guardedXpcall(lua_State* L);
  static int guardedHandler(lua_State* L);
  static int boundedPrint(lua_State* L);
  void writeOutput(const char* text, size_t length);
  static void countHook(lua_State* L, struct lua_Debug* ar);
  static void checkpoint(lua_State* L);
  static LuaState* of(lua_State* L);
  class EntryScope;
  void openSandbox();
  void guardProtectedCalls();
  void replaceUnboundedFunctions();
  void countReentries();
  bool stopping() const { return expired_ || memory_.exhausted() || memory_.late(); }
  std::string stopMessage() const;
  std::optional<std::string> runText(const std::string& text, const std::string& chunkName);

  LuaMemoryGuard memory_;
  lua_State* L_ = nullptr;
  std::vector<std::unique_ptr<HostFunction>> functions_;
  std::chrono::steady_clock::duration budget_ = std::chrono::seconds(1);
  std::chrono::steady_clock::time_point deadline_{};
  bool expired_ = false;
  int depth_ = 0;  // entries in progress: a host function may call back into the script
  int callDepth_ = 0;  // re-entries from C in progress
  LuaFrameBudget frame_;
  size_t printed_ = 0;
};
