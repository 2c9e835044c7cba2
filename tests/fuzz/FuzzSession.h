#pragma once
// What every fuzz target shares: the game started once per process against the generated
// run tree, and a mod folder through which an input replaces one of the game's files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class GameHarness;

namespace fuzzing {

// Once per process: SDL on its dummy drivers, the run tree as the asset root, a scratch
// working directory, save home and mod folder, the default settings, traces silenced.
void startSession();

// The scratch working directory (offset markers and replays land under it).
const std::filesystem::path& workDir();

// Writes `text` as the mod file replacing the asset at `path` ("data/x/y.json" replaces
// assets/data/x/y.json); the returned path is where it lies.
std::filesystem::path writeModFile(const std::string& path, std::string_view text);
// Removes every mod file written so far.
void clearModFiles();

// A game with an empty screen, made on first use: sprites draw through its renderer.
GameHarness& harness();

// The input as text, and the first byte taken off as a selector.
std::string text(const uint8_t* data, size_t size);
struct Split {
  uint8_t selector = 0;
  std::string rest;
};
Split split(const uint8_t* data, size_t size);

}  // namespace fuzzing
