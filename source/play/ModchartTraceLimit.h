#pragma once
// The trace lines a song's script causes (its failed calls, the host functions' complaints
// about its arguments): at most kLinesPerSecond in any second; the first line dropped says
// so, once, and the rest are dropped silently.
#include <chrono>
#include <string>

#include "engine/core/Trace.h"

class ModchartTraceLimit {
 public:
  static constexpr int kLinesPerSecond = 500;

  // While one lives, every trace line passes through the limit. Scopes nest; the outermost
  // puts the sink it found back.
  class Scope {
   public:
    explicit Scope(ModchartTraceLimit& limit);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ModchartTraceLimit& limit_;
  };

 private:
  void admit(const std::string& line);

  trace::Sink passed_;
  int depth_ = 0;
  std::chrono::steady_clock::time_point secondStart_{};
  int linesThisSecond_ = 0;
  bool told_ = false;
};
