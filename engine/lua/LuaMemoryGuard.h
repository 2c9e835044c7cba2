#pragma once
// Counts a Lua state's memory through its allocator. While armed it refuses any allocation
// past the limit, and every so many bytes allocated it looks at the entry's deadline: once
// that has passed it refuses everything, so a library function that builds large strings or
// tables fails at once instead of finishing its work. Disarmed (the host's own small pushes
// between entries) it grants everything, as the host runs outside any protected call.
#include <chrono>
#include <cstddef>

struct lua_State;

class LuaMemoryGuard {
 public:
  using Clock = std::chrono::steady_clock;

  // Puts the guard between `L` and the allocator it has; the guard outlives the state.
  void attach(lua_State* L, void* owner);
  // The owner given to attach, for a state with a guard attached: cheaper than a registry
  // lookup, for the count hook that runs every hundred instructions.
  static void* ownerOf(lua_State* L);

  void arm(Clock::time_point deadline);
  void disarm() { armed_ = false; }
  // Arming again after a refusal does not lift it: the state is spent.
  bool exhausted() const { return exhausted_; }
  bool late() const { return late_; }

  void setLimit(size_t bytes) { limit_ = bytes; }
  size_t limit() const { return limit_; }
  // Bytes held since attach (what the state held before is not counted).
  size_t used() const { return used_ > 0 ? static_cast<size_t>(used_) : 0; }

 private:
  static void* allocate(void* self, void* block, size_t oldSize, size_t newSize);
  bool refuses(size_t oldSize, size_t newSize);

  using Allocator = void* (*)(void*, void*, size_t, size_t);
  Allocator next_ = nullptr;
  void* nextData_ = nullptr;
  void* owner_ = nullptr;
  long long used_ = 0;
  size_t limit_ = 64u << 20;
  size_t sinceCheck_ = 0;
  Clock::time_point deadline_{};
  bool armed_ = false;
  bool exhausted_ = false;
  bool late_ = false;
};
