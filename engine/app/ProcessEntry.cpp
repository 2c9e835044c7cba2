/*
 * Two layers of error handling: one reports an exception and lets it travel on, the other turns it
 * into a message box and an exit code.
 */
#include "engine/app/ProcessEntry.h"

#include <cstdio>
#include <exception>

#include "engine/app/ErrorBox.h"

void ProcessEntry::dispatchGuarded(const std::string& where, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::printf("Called from %s\n%s\n", where.c_str(), e.what());
    std::fflush(stdout);
    // A bare throw passes on the same exception object, keeping its derived type.
    throw;
  } catch (...) {
    std::printf("Called from %s\nnull\n", where.c_str());
    std::fflush(stdout);
    throw;
  }
}

int ProcessEntry::run(const std::function<int()> body) {
  try {
    return body();
  } catch (const std::exception& e) {
    ErrorBox::show("Error", e.what());
  } catch (...) {
    ErrorBox::show("Error", "null");
  }
  return -1;
}
