/*
 * Puts a counting sink in front of the trace sink while a Scope lives, and hands the old sink back
 * when the outermost Scope ends.
 */
#include "play/ModchartTraceLimit.h"

ModchartTraceLimit::Scope::Scope(ModchartTraceLimit& limit) : limit_(limit) {
  if (limit_.depth_++ == 0)
    limit_.passed_ = trace::setSink([&limit](const std::string& line) { limit.admit(line); });
}

ModchartTraceLimit::Scope::~Scope() {
  if (--limit_.depth_ == 0) trace::setSink(std::move(limit_.passed_));
}

void ModchartTraceLimit::admit(const std::string& line) {
  const auto now = std::chrono::steady_clock::now();
  // The count restarts with the first line that arrives a second or more after the window opened.
  if (now - secondStart_ >= std::chrono::seconds(1)) {
    secondStart_ = now;
    linesThisSecond_ = 0;
  }
  if (linesThisSecond_ < kLinesPerSecond) {
    ++linesThisSecond_;
    passed_(line);
  } else if (!told_) {
    // A new second does not clear this.
    told_ = true;
    passed_("ModchartTraceLimit.cpp:" + std::to_string(__LINE__) + ": the song's script causes more than " +
            std::to_string(kLinesPerSecond) + " trace lines a second; the lines past that are dropped");
  }
}
