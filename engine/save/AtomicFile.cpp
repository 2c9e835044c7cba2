/*
 * Writes a sibling temporary file, forces it to disk and only then renames it over the target.
 */
#include "engine/save/AtomicFile.h"

#include <unistd.h>

#include <cstdio>

namespace fs = std::filesystem;

bool AtomicFile::write(const fs::path& file, const std::string& text) {
  std::error_code error;
  fs::path temporary = file;
  temporary += ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The call stands before "&& ok" so that it runs even after a failure; fclose must always
  // release the handle.
  ok = std::fflush(out) == 0 && ok;
  ok = fsync(fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (ok) fs::rename(temporary, file, error);
  if (!ok || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}
