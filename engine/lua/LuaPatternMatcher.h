#pragma once
// Lua's string patterns (classes, sets, the four repeats, captures and position captures,
// %b, %f and back references), matched while counting the steps taken. A pattern such as
// ("a*"):rep(40) .. "b" backtracks for hours on a short subject; every so many steps the
// matcher's step counter calls its checkpoint, which raises a Lua error to stop a call that
// ran too long. A set is compiled once a call (its length counted) and then tested in one
// lookup, so that each step stays a few nanoseconds of work.
// Errors (a malformed pattern, too deep a pattern) are raised in the state as Lua's are.
// As in the stock library, a pattern ends at its first zero byte.
#include <cstddef>
#include <cstdint>

#include "engine/lua/LuaCharacterSet.h"
#include "engine/lua/LuaStepCounter.h"

struct lua_State;

class LuaPatternMatcher {
 public:
  using Checkpoint = LuaStepCounter::Checkpoint;
  static constexpr int kMaxCaptures = 32;

  LuaPatternMatcher(lua_State* L, const char* subject, size_t subjectLength, const char* pattern,
                    size_t patternLength, Checkpoint checkpoint, bool caretAnchors = true);

  // The end of a match of the whole pattern at `from`, or null. A leading '^' anchors the
  // pattern (anchored()) unless the matcher was made to take it as a plain character.
  const char* matchAt(const char* from);
  // A matcher kept between calls (gmatch's) raises its errors in the state that calls it.
  void runIn(lua_State* L) {
    L_ = L;
    counter_.runIn(L);
  }
  bool anchored() const { return anchored_; }
  const char* subject() const { return subject_; }
  const char* subjectEnd() const { return subjectEnd_; }

  // The captures of the last match, or the whole match when there are none and `whole` is set.
  int pushCaptures(const char* start, const char* end, bool whole);
  void pushCapture(int index, const char* start, const char* end);
  // The text of a capture (as pushCapture takes it), or null for a position capture.
  const char* captureText(int index, const char* start, const char* end, size_t& length);

  // Counts the matcher's work, and the caller's beside it (copying a replacement).
  LuaStepCounter& counter() { return counter_; }

 private:
  static constexpr ptrdiff_t kUnclosed = -1;
  static constexpr ptrdiff_t kPosition = -2;
  // A pattern with more sets than this still matches; the sets past it compile more often.
  static constexpr int kCachedSets = 8;
  struct Capture {
    const char* start;
    ptrdiff_t length;
  };
  // Only `open` is set up front: a matcher is made for every call.
  struct CompiledSet {
    const char* open = nullptr;  // the set's '['
    const char* end;             // past its ']'
    LuaCharacterSet bytes;
  };

  const char* match(const char* s, const char* p);
  const char* matchItems(const char* s, const char* p);
  const char* maxExpand(const char* s, const LuaCharacterSet& bytes, const char* itemEnd);
  const char* minExpand(const char* s, LuaCharacterSet bytes, const char* itemEnd);
  const char* startCapture(const char* s, const char* p, ptrdiff_t what);
  const char* endCapture(const char* s, const char* p);
  const char* matchBalance(const char* s, const char* p);
  const char* matchBackReference(const char* s, char digit);
  const LuaCharacterSet& singleItem(const char* p, const char*& itemEnd);
  const char* setEnd(const char* p);
  const CompiledSet& compiledSet(const char* p);
  int openCapture();
  void step(size_t count = 1) { counter_.step(count); }
  void scanned(size_t bytes) { counter_.scanned(bytes); }

  lua_State* L_;
  const char* subject_;
  const char* subjectEnd_;
  const char* pattern_;
  const char* patternEnd_;
  LuaStepCounter counter_;
  bool anchored_ = false;
  int depth_ = 0;
  int level_ = 0;
  Capture captures_[kMaxCaptures];
  CompiledSet sets_[kCachedSets];
};
