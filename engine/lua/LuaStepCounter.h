#pragma once
// The work of one library call in steps of a few nanoseconds each. The count hook never runs
// inside a C function, so every so many steps the counter calls its checkpoint, which raises
// a Lua error to stop a call that ran past its deadline.
#include <cstddef>
#include <cstdint>

struct lua_State;

class LuaStepCounter {
 public:
  using Checkpoint = void (*)(lua_State*);

  LuaStepCounter(lua_State* L, Checkpoint checkpoint) : L_(L), checkpoint_(checkpoint) {}

  void step(size_t count = 1) {
    steps_ += count;
    if (steps_ >= nextCheck_) {
      nextCheck_ = steps_ + kCheckEvery;
      checkpoint_(L_);
    }
  }
  // Bytes compared or copied in bulk (memchr, memcmp, memcpy) go faster than a step each.
  void scanned(size_t bytes) { step(bytes / kBytesPerStep + 1); }

  lua_State* state() const { return L_; }
  // A counter kept between calls (gmatch's) checks in the state that calls it.
  void runIn(lua_State* L) { L_ = L; }

 private:
  // Steps between two checkpoints, each a clock read.
  static constexpr uint64_t kCheckEvery = 1u << 14;
  static constexpr size_t kBytesPerStep = 16;

  lua_State* L_;
  Checkpoint checkpoint_;
  uint64_t steps_ = 0;
  uint64_t nextCheck_ = kCheckEvery;
};
