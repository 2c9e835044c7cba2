#pragma once
// Lua's string patterns (classes, sets, the four repeats, captures and position captures,
// %b, %f and back references), matched while counting the steps taken. A pattern such as
// ("a*"):rep(40) .. "b" backtracks for hours on a short subject; every so many steps the
// matcher calls its checkpoint, which raises a Lua error to stop a call that ran too long.
// A step is a few nanoseconds of work: a set is compiled once a call (its length counted)
// and then tested in one lookup, and bulk scans count a step for every few bytes.
// Errors (a malformed pattern, too deep a pattern) are raised in the state as Lua's are.
// As in the stock library, a pattern ends at its first zero byte.
#include <cstddef>
#include <cstdint>

#include "engine/lua/LuaCharacterSet.h"

struct lua_State;

class LuaPatternMatcher {
 public:
  using Checkpoint = void (*)(lua_State*);
  static constexpr int kMaxCaptures = 32;

  LuaPatternMatcher(lua_State* L, const char* subject, size_t subjectLength, const char* pattern,
                    size_t patternLength, Checkpoint checkpoint, bool caretAnchors = true);

  // The end of a match of the whole pattern at `from`, or null. A leading '^' anchors the
  // pattern (anchored()) unless the matcher was made to take it as a plain character.
  const char* matchAt(const char* from);
  bool anchored() const { return anchored_; }
  const char* subject() const { return subject_; }
  const char* subjectEnd() const { return subjectEnd_; }

  // The captures of the last match, or the whole match when there are none and `whole` is set.
  int pushCaptures(const char* start, const char* end, bool whole);
  void pushCapture(int index, const char* start, const char* end);
  // The text of a capture (as pushCapture takes it), or null for a position capture.
  const char* captureText(int index, const char* start, const char* end, size_t& length);

  // Counts work done outside the matcher: a step for a few nanoseconds of it.
  void step(size_t count = 1) {
    steps_ += count;
    if (steps_ >= nextCheck_) checkpointNow();
  }
  // Bytes compared or copied in bulk (memchr, memcmp, memcpy) go faster than a step each.
  void scanned(size_t bytes) { step(bytes / kBytesPerStep + 1); }

 private:
  static constexpr ptrdiff_t kUnclosed = -1;
  static constexpr ptrdiff_t kPosition = -2;
  static constexpr size_t kBytesPerStep = 16;
  // A pattern with more sets than this still matches; the sets past it compile more often.
  static constexpr int kCachedSets = 8;
  struct Capture {
    const char* start;
    ptrdiff_t length;
  };
  struct CompiledSet {
    const char* open = nullptr;  // the set's '['
    const char* end = nullptr;   // past its ']'
    LuaCharacterSet bytes;
  };

  const char* match(const char* s, const char* p);
  const char* matchItems(const char* s, const char* p);
  const char* maxExpand(const char* s, const char* p, const char* itemEnd);
  const char* minExpand(const char* s, const char* p, const char* itemEnd);
  const char* startCapture(const char* s, const char* p, ptrdiff_t what);
  const char* endCapture(const char* s, const char* p);
  const char* matchBalance(const char* s, const char* p);
  const char* matchBackReference(const char* s, char digit);
  const char* classEnd(const char* p);
  const char* setEnd(const char* p);
  const CompiledSet& compiledSet(const char* p);
  LuaCharacterSet itemSet(const char* p);
  bool singleMatch(const char* s, const char* p);
  int openCapture();
  void checkpointNow();

  lua_State* L_;
  const char* subject_;
  const char* subjectEnd_;
  const char* pattern_;
  const char* patternEnd_;
  Checkpoint checkpoint_;
  bool anchored_ = false;
  int depth_ = 0;
  int level_ = 0;
  Capture captures_[kMaxCaptures];
  CompiledSet sets_[kCachedSets];
  uint64_t steps_ = 0;
  uint64_t nextCheck_;
};
