#include "engine/core/Trace.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace trace {

static Sink& currentSink() {
  static Sink sink = [](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  return sink;
}

// The presence thread traces too; sinks (test captures among them) see one line at a time.
static std::recursive_mutex& sinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void write(const char* file, int line, const std::string& message) {
  const char* base = std::strrchr(file, '/');
  base = base ? base + 1 : file;
  char prefix[512];
  std::snprintf(prefix, sizeof prefix, "%s:%d: ", base, line);
  std::lock_guard lock(sinkMutex());
  currentSink()(prefix + message);
}

Sink setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  Sink previous = currentSink();
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace trace
