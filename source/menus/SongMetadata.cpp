#include "menus/SongMetadata.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/PathComponent.h"
#include "engine/core/Format.h"

// An empty line is an entry of its own; its ids still name files in the data folder.
bool SongMetadata::isSafeName(const std::string& name) { return name.empty() || PathComponent::isSafe(name); }

std::optional<SongMetadata> SongMetadata::fromLine(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at; (at = line.find(':', start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  if (!isSafeName(fields[0])) return std::nullopt;
  int week = 0;
  if (fields.size() > 2) {
    const auto parsed = fmt::parseInt(fields[2]);
    if (parsed) week = static_cast<int>(std::clamp<long long>(*parsed, INT_MIN, INT_MAX));
  }
  return SongMetadata(fields[0], week, fields.size() > 1 ? fields[1] : std::string());
}
