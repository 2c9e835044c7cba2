#pragma once
// The [SONG] [DIFFICULTY] arguments of a benchmark that plays one song.
#include <optional>
#include <string>

struct BenchSongChoice {
  std::string song = "Tutorial";
  int difficulty = 2;  // hard

  // Null after printing the usage (to standard output for --help, else to standard
  // error) when the arguments ask for it or make no sense; `status` is then the exit code.
  static std::optional<BenchSongChoice> parse(int argc, char** argv, const char* songHelp, int& status);
};
