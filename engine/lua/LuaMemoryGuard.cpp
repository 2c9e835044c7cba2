#include "engine/lua/LuaMemoryGuard.h"

#include <lua.hpp>

namespace {
// Allocation between two looks at the clock: copying this much takes well under a millisecond.
constexpr size_t kCheckEvery = 1u << 20;
}  // namespace

void LuaMemoryGuard::attach(lua_State* L, void* owner) {
  owner_ = owner;
  next_ = lua_getallocf(L, &nextData_);
  lua_setallocf(L, allocate, this);
}

void* LuaMemoryGuard::ownerOf(lua_State* L) {
  void* guard = nullptr;
  lua_getallocf(L, &guard);
  return static_cast<LuaMemoryGuard*>(guard)->owner_;
}

void LuaMemoryGuard::arm(Clock::time_point deadline) {
  deadline_ = deadline;
  late_ = false;
  sinceCheck_ = 0;
  armed_ = true;
}

bool LuaMemoryGuard::refuses(size_t oldSize, size_t newSize) {
  if (!armed_ || newSize <= oldSize) return false;
  if (exhausted_ || late_) return true;
  const size_t growth = newSize - oldSize;
  if (used_ + static_cast<long long>(growth) > static_cast<long long>(limit_)) {
    exhausted_ = true;
    return true;
  }
  sinceCheck_ += growth;
  if (sinceCheck_ < kCheckEvery) return false;
  sinceCheck_ = 0;
  late_ = Clock::now() >= deadline_;
  return late_;
}

// Lua's allocator contract: a new size of 0 frees; a null result for a growth is an
// out-of-memory error in the state, never a crash. A fresh block's old size is not a size.
void* LuaMemoryGuard::allocate(void* self, void* block, size_t oldSize, size_t newSize) {
  auto* guard = static_cast<LuaMemoryGuard*>(self);
  const size_t held = block ? oldSize : 0;
  if (guard->refuses(held, newSize)) return nullptr;
  void* result = guard->next_(guard->nextData_, block, oldSize, newSize);
  if (result || newSize == 0) guard->used_ += static_cast<long long>(newSize) - static_cast<long long>(held);
  return result;
}
