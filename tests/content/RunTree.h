/*
 * Gives the content tests paths into the run tree's asset folder and small readers on top of them.
 * Text is read whole, split into lines, and the free play list is parsed from those lines. Nothing
 * is cached, so each call goes back to disk, and a file that cannot be opened raises an exception.
 */
#pragma once
// Reading the generated run tree (ZV_RUN_DIR) in the content tests.
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtree {

inline std::filesystem::path root() { return ZV_RUN_DIR; }
inline std::filesystem::path asset(const std::string& relative) { return root() / "assets" / relative; }

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A final line feed adds no empty entry: "a\nb\n" gives "a" and "b". A carriage return stays on
// its line.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

// Decoded length of an Ogg Vorbis file in seconds; throws when the file does not decode.
inline double oggSeconds(const std::filesystem::path& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("not an Ogg Vorbis file: " + path.string());
  // Link -1 asks for the length of the whole stream.
  const double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  return seconds;
}

struct FreeplayEntry {
  std::string song, icon;
  int week;
};

inline std::vector<FreeplayEntry> freeplay() {
  std::vector<FreeplayEntry> out;
  for (const std::string& line : lines(readText(asset("data/freeplaySonglist.txt")))) {
    // For "Song:icon:3", a is 4 and b is 9. A blank line leaves nothing for std::stoi, which
    // throws.
    const auto a = line.find(':'), b = line.find(':', a + 1);
    out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), std::stoi(line.substr(b + 1))});
  }
  return out;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace runtree
