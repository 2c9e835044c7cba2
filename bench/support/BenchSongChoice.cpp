/*
 * Turns the command line into a song and difficulty, or prints the usage and leaves the exit code
 * in `status`, which stays untouched on success.
 */
#include "support/BenchSongChoice.h"

#include <cstdio>
#include <filesystem>

std::optional<BenchSongChoice> BenchSongChoice::parse(int argc, char** argv, const char* songHelp, int& status) {
  const std::string program = std::filesystem::path(argv[0]).filename().string();
  const bool help = argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
  BenchSongChoice choice;
  if (argc > 1) choice.song = argv[1];
  const std::string difficulty = argc > 2 ? argv[2] : "2";
  // Whole strings are compared, so "02" or "3" is refused and the digit subtraction below can only
  // give 0 to 2.
  const bool usable = !help && argc <= 3 && (difficulty == "0" || difficulty == "1" || difficulty == "2");
  if (usable) {
    choice.difficulty = difficulty[0] - '0';
    return choice;
  }
  std::fprintf(help ? stdout : stderr,
               "usage: %s [SONG] [DIFFICULTY]\n  SONG: %s (default Tutorial); DIFFICULTY: 0, 1 or 2 (default 2)\n",
               program.c_str(), songHelp);
  status = help ? 0 : 2;
  return std::nullopt;
}
