/*
 * Builds file names for charts and writes chart text to disk. The writer fills a temporary file
 * beside the target, flushes and closes it, and only then renames it over the target; on a failure
 * it removes the temporary file and returns a message.
 */
#include "editor/ChartExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/PathComponent.h"
#include "engine/core/Format.h"
#include "engine/save/FlxSave.h"

namespace fs = std::filesystem;

namespace {
// NUL is included because it would end the name early in C file calls.
bool isSeparator(char c) { return c == '/' || c == '\\' || c == '\0'; }
}  // namespace

bool ChartExport::isSafeTitle(const std::string& title) { return PathComponent::isSafe(title); }

std::string ChartExport::suggestedName(const std::string& title) {
  std::string name = fmt::toLower(title);
  std::replace_if(name.begin(), name.end(), isSeparator, '_');
  return name + ".json";
}

fs::path ChartExport::fallbackFolder() { return FlxSave::rootFolder() / "charts"; }

std::optional<std::string> ChartExport::writeAtomically(const fs::path& path, const std::string& text) {
  if (path.empty() || path.filename().empty()) return "no file name";
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The same folder means the same file system, which rename needs. mkstemp replaces the six X
  // characters in place, so `pattern` holds the real name afterwards.
  std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return "cannot write in " + folder.string() + ": " + std::strerror(errno);
  size_t written = 0;
  while (written < text.size()) {
    // One call may write only part of the text, so the loop goes on from `written`.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A signal arrived before anything was written; the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const int writeError = written == text.size() ? 0 : (errno ? errno : EIO);
  // The data is flushed before the rename, so the final name is not given to text still waiting in
  // memory.
  const bool synced = writeError == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (writeError || !synced || !closed) {
    const std::string reason = std::strerror(writeError ? writeError : errno);
    ::unlink(pattern.c_str());
    return "cannot write " + path.string() + ": " + reason;
  }
  // mkstemp makes the file private; a chart is an ordinary document.
  ::chmod(pattern.c_str(), 0644);
  std::error_code error;
  fs::rename(pattern, path, error);
  if (error) {
    ::unlink(pattern.c_str());
    return "cannot write " + path.string() + ": " + error.message();
  }
  return std::nullopt;
}
