#pragma once
// The outermost error handling: an error raised while the stage dispatches (start-up,
// every frame) is written to standard output as two lines (where it was raised, then
// its text) and thrown on; one that reaches the process entry shows the "Error" box and
// ends the process with exit code -1.
#include <functional>
#include <string>

namespace ProcessEntry {
// Runs `body`, writing the two lines for any error and rethrowing it.
void dispatchGuarded(const std::string& where, const std::function<void()>& body);
// Runs the whole program; returns its exit code (-1 after an uncaught error).
int run(const std::function<int()> body);
}  // namespace ProcessEntry
