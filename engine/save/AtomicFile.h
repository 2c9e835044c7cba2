#pragma once
// Whole-file writes that a crash cannot tear: the text goes to "<file>.tmp", is synced,
// then renamed over the file, so the file holds either its old or its new content.
#include <filesystem>
#include <string>

namespace AtomicFile {
// False (with the file unchanged and no temporary left) when any step fails, a missing
// folder included.
bool write(const std::filesystem::path& file, const std::string& text);
}  // namespace AtomicFile
