#include "support/TestOutput.h"

namespace {
// Taken before any test runs: some tests move into scratch folders that they delete.
const std::filesystem::path kStartDir = std::filesystem::current_path();
}  // namespace

std::filesystem::path testOutputDir(const std::string& name) {
  const std::filesystem::path dir = kStartDir / name;
  std::filesystem::create_directories(dir);
  return dir;
}
