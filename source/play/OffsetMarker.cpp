/*
 * Keeps a song's offset in the name of an empty file, so reading it means listing a folder and
 * changing it means renaming a file. readOrCreate() lists the markers, takes the first in name
 * order and remembers its path in lastRead_; move() starts from that path and leaves the new name
 * there. lastRead_ is one static shared by all songs, so move() checks that it belongs to the song
 * at hand. Both calls first turn the song name into a folder path and stop if that is refused.
 */
#include "play/OffsetMarker.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/PathComponent.h"
#include "core/SongDataFolder.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

bool OffsetMarker::isSafeComponent(const std::string& name) { return PathComponent::isSafe(name); }

std::optional<fs::path> OffsetMarker::folderFor(const std::string& song) {
  const std::string lower = fmt::toLower(song);
  if (!isSafeComponent(lower)) return std::nullopt;
  return fs::path(SongDataFolder::kPath) / lower;
}

// O_EXCL makes the call fail when the name is taken, so an existing file is not opened or changed.
bool OffsetMarker::create(const fs::path& marker) {
  // Never through a link that stands at the name, even one that leads nowhere yet.
  const int file = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (file < 0) return false;
  ::close(file);
  return true;
}

std::string OffsetMarker::fileName(double offset) { return fmt::number(offset) + ".offset"; }

// Checks the text by hand first, because from_chars alone would also take forms such as "1e5" or
// "inf". "-1.5.offset" gives -1.5; "1..offset" and ".5.offset" are refused.
std::optional<double> OffsetMarker::parseName(const std::string& fileName) {
  static const std::string suffix = ".offset";
  if (!fileName.ends_with(suffix)) return std::nullopt;
  const std::string number = fileName.substr(0, fileName.size() - suffix.size());
  size_t i = number.starts_with("-") ? 1 : 0;
  const auto digitsFrom = [&](size_t from) {
    size_t end = from;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') ++end;
    return end;
  };
  size_t end = digitsFrom(i);
  if (end == i) return std::nullopt;
  if (end < number.size()) {
    if (number[end] != '.') return std::nullopt;
    const size_t fraction = end + 1;
    end = digitsFrom(fraction);
    // Needs at least one digit after the point and nothing behind the digits.
    if (end == fraction || end != number.size()) return std::nullopt;
  }
  double value = 0;  // whatever the locale's decimal mark
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  // A number too large for a double comes back as an error code and is refused here.
  if (parsed.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::pair<std::string, double>> OffsetMarker::markersIn(const fs::path& folder) {
  std::vector<std::pair<std::string, double>> markers;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries, so a missing
  // folder reads as one without markers.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error)) continue;
    if (auto offset = parseName(name)) markers.emplace_back(name, *offset);
    else if (name.ends_with(".offset")) ZV_TRACE("Offset marker ignored (no number): " + (folder / name).string());
  }
  // Text order, not number order: "-3.offset" comes before "0.offset", and "10.offset" before
  // "2.offset".
  std::sort(markers.begin(), markers.end());
  return markers;
}

double OffsetMarker::readOrCreate(const std::string& song) {
  const auto folder = folderFor(song);
  if (!folder) {
    ZV_TRACE("Offset marker skipped: the song name \"" + song + "\" is not a safe folder name");
    return 0;
  }
  if (!SongDataFolder::mayHold(*folder)) return 0;
  const auto markers = markersIn(*folder);
  if (!markers.empty()) {
    lastRead_ = *folder / markers.front().first;
    ZV_TRACE("Found offset file: " + lastRead_.string());
    return markers.front().second;
  }
  std::error_code error;
  // The folder is not made here; move() is the one that creates it.
  if (!fs::is_directory(*folder, error)) {
    ZV_TRACE("Offset file not created: no data folder " + folder->string());
    return 0;
  }
  ZV_TRACE("Offset file not found. Creating one @: " + folder->string());
  // Kept even if the creation below fails. move() looks for the name in the listing before it
  // relies on it.
  lastRead_ = *folder / fileName(0);
  if (!create(lastRead_)) ZV_TRACE("could not create " + lastRead_.string());
  return 0;
}

bool OffsetMarker::move(const std::string& song, double from, double to) {
  const auto folder = folderFor(song);
  if (!folder) {
    ZV_TRACE("offset marker left alone: song name \"" + song + "\" is not a single path component");
    return false;
  }
  if (!SongDataFolder::mayHold(*folder)) return false;
  const auto markers = markersIn(*folder);
  // Fallback name for when neither the kept marker nor one with the value is found; the file may
  // not exist, which the rename step below allows for.
  fs::path source = *folder / fileName(from);
  // The kept path counts only if it lies in this song's folder and is still listed there.
  const bool keptIsHere = lastRead_.parent_path() == *folder &&
                          std::any_of(markers.begin(), markers.end(),
                                      [&](const auto& m) { return m.first == lastRead_.filename().string(); });
  if (keptIsHere) {
    source = lastRead_;
  } else {
    // Compares numbers, not names, so "1.0.offset" is found for an offset of 1.
    auto named = std::find_if(markers.begin(), markers.end(), [&](const auto& m) { return m.second == from; });
    if (named != markers.end()) source = *folder / named->first;
  }
  const fs::path target = *folder / fileName(to);
  std::error_code ec;
  // Markers other than the one read would be read first next time: they go.
  for (const auto& [name, offset] : markers) {
    const fs::path path = *folder / name;
    // The source is spared for the rename and the target because it already has the wanted name.
    if (path == source || path == target) continue;
    ZV_TRACE("dropping stale offset marker " + path.string());
    fs::remove(path, ec);
  }
  lastRead_ = target;
  if (source == target) return true;
  // The target already carries the offset in its name, so dropping the source completes the move.
  if (fs::exists(target, ec)) {
    ZV_TRACE("offset marker " + target.string() + " already exists; dropping " + source.string());
    fs::remove(source, ec);
    return true;
  }
  if (fs::exists(source, ec)) {
    // When the rename fails, control falls through to creating a new marker under the target name.
    fs::rename(source, target, ec);
    if (!ec) return true;
    ZV_TRACE("could not rename " + source.string() + " to " + target.string() + ": " + ec.message());
  } else {
    ZV_TRACE("offset marker " + source.string() + " is missing; creating " + target.string());
  }
  fs::create_directories(*folder, ec);
  if (create(target)) return true;
  ZV_TRACE("could not create " + target.string());
  return false;
}
