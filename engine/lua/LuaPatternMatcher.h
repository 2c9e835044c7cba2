#pragma once
// Lua's string patterns (classes, sets, the four repeats, captures and position captures,
// %b, %f and back references), matched while counting the steps taken. A pattern such as
// ("a*"):rep(40) .. "b" backtracks for hours on a short subject; every so many steps the
// matcher calls its checkpoint, which raises a Lua error to stop a call that ran too long.
// Errors (a malformed pattern, too deep a pattern) are raised in the state as Lua's are.
#include <cstddef>
#include <cstdint>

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

  // Counts work done outside the matcher (a plain search's comparisons).
  void step(size_t count = 1) {
    steps_ += count;
    if (steps_ >= nextCheck_) checkpointNow();
  }

 private:
  static constexpr ptrdiff_t kUnclosed = -1;
  static constexpr ptrdiff_t kPosition = -2;
  struct Capture {
    const char* start;
    ptrdiff_t length;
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
  bool singleMatch(const char* s, const char* p, const char* itemEnd) const;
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
  uint64_t steps_ = 0;
  uint64_t nextCheck_;
};
