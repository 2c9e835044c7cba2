#pragma once
// Diagnostics as "%s:%d: %s" lines (source file, line, message).
#include <functional>
#include <string>

namespace trace {

using Sink = std::function<void(const std::string& line)>;

// Writes one trace line through the current sink (standard output by default).
void write(const char* file, int line, const std::string& message);

// Replaces the sink (tests capture lines); returns the previous one.
Sink setSink(Sink sink);

}  // namespace trace

// The file name is shortened to its last path component.
#define ZV_TRACE(message) ::trace::write(__FILE__, __LINE__, (message))
