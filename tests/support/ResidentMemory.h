#pragma once
// The process's resident size, for tests that bound what hostile input makes the game keep.
#include <fstream>

namespace resident_memory {

inline long bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// Under AddressSanitizer freed memory waits in quarantine and every byte has a shadow: the
// resident size there says nothing of what the game keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTells = false;
#else
constexpr bool kTells = true;
#endif

}  // namespace resident_memory
