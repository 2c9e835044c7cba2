// The offset markers in a song's data folder: the first line is the song's name, every
// further line a file name lying in its folder; the marker is read (it must be a finite
// number), then moved twice.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSession.h"
#include "play/OffsetMarker.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  std::istringstream lines(fuzzing::text(data, size));
  std::string song, name;
  std::getline(lines, song);
  std::error_code ignored;
  fs::remove_all("assets/data", ignored);
  if (const auto folder = OffsetMarker::folderFor(song)) {
    fs::create_directories(*folder, ignored);
    // Only names the file system can hold as one entry of that folder.
    while (std::getline(lines, name))
      if (OffsetMarker::isSafeComponent(name) && name.size() < 200) std::ofstream(*folder / name);
  }
  const double offset = OffsetMarker::readOrCreate(song);
  if (!std::isfinite(offset)) std::abort();  // every note time would follow it
  OffsetMarker::move(song, offset, offset + 5);
  OffsetMarker::move(song, offset - 1e300, offset);
  return 0;
}
