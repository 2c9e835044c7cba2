#include "engine/core/Trace.h"

#include <cstdio>
#include <cstring>

namespace trace {

static Sink& currentSink() {
  static Sink sink = [](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  return sink;
}

void write(const char* file, int line, const std::string& message) {
  const char* base = std::strrchr(file, '/');
  base = base ? base + 1 : file;
  char prefix[512];
  std::snprintf(prefix, sizeof prefix, "%s:%d: ", base, line);
  currentSink()(prefix + message);
}

Sink setSink(Sink sink) {
  Sink previous = currentSink();
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace trace
