#include "play/OffsetMarker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

bool OffsetMarker::isSafeComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

std::optional<fs::path> OffsetMarker::folderFor(const std::string& song) {
  const std::string lower = fmt::toLower(song);
  if (!isSafeComponent(lower)) return std::nullopt;
  return fs::path("assets/data") / lower;
}

std::string OffsetMarker::fileName(double offset) { return fmt::number(offset) + ".offset"; }

double OffsetMarker::readOrCreate(const std::string& song) {
  const auto folder = folderFor(song);
  if (!folder) {
    ZV_TRACE("Offset marker skipped: the song name \"" + song + "\" is not a safe folder name");
    return 0;
  }
  std::error_code error;
  std::vector<std::string> markers;
  for (const auto& entry : fs::directory_iterator(*folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() && name.size() > 7 && name.ends_with(".offset")) markers.push_back(name);
  }
  std::sort(markers.begin(), markers.end());
  for (const auto& name : markers) {
    try {
      const double offset = std::stod(name.substr(0, name.find(".off")));
      // "inf" and "nan" read as numbers, but would put every note out of reach.
      if (!std::isfinite(offset)) throw std::invalid_argument("not a finite offset");
      ZV_TRACE("Found offset file: " + (*folder / name).string());
      return offset;
    } catch (const std::exception&) {
      ZV_TRACE("Offset marker ignored (no number): " + (*folder / name).string());
    }
  }
  if (error || !fs::is_directory(*folder, error)) {
    ZV_TRACE("Offset file not created: no data folder " + folder->string());
    return 0;
  }
  ZV_TRACE("Offset file not found. Creating one @: " + folder->string());
  std::ofstream(*folder / fileName(0));
  return 0;
}

bool OffsetMarker::move(const std::string& song, double from, double to) {
  const auto folder = folderFor(song);
  if (!folder) {
    ZV_TRACE("offset marker left alone: song name \"" + song + "\" is not a single path component");
    return false;
  }
  const fs::path source = *folder / fileName(from), target = *folder / fileName(to);
  std::error_code ec;
  if (fs::exists(target, ec)) {
    ZV_TRACE("offset marker " + target.string() + " already exists; dropping " + source.string());
    fs::remove(source, ec);
    return true;
  }
  if (fs::exists(source, ec)) {
    fs::rename(source, target, ec);
    if (!ec) return true;
    ZV_TRACE("could not rename " + source.string() + " to " + target.string() + ": " + ec.message());
  } else {
    ZV_TRACE("offset marker " + source.string() + " is missing; creating " + target.string());
  }
  fs::create_directories(*folder, ec);
  std::ofstream created(target, std::ios::binary);
  if (created) return true;
  ZV_TRACE("could not create " + target.string());
  return false;
}
