/*
 * Holds the process-wide state the fuzz targets share and lets an input reach the game as a file
 * of the single mod "fuzz". startSession comes first: the session it creates settles the working
 * directory, and workDir keeps the path it sees on its first call for the rest of the process.
 */
#include "FuzzSession.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxState.h"
#include "play/PlaySupport.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace fuzzing {

namespace {

fs::path modFolder() { return workDir() / "mods"; }

}  // namespace

void startSession() {
  static bool started = false;
  if (started) return;
  started = true;
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Trace lines would cost more than the run; ZV_FUZZ_TRACE=1 keeps them for a look.
  if (!std::getenv("ZV_FUZZ_TRACE")) trace::setSink([](const std::string&) {});
  // Lives until exit: its destructor removes the scratch folders.
  static playtest::RunTreeSession session;
  ModLoader::init({modFolder().string(), {"fuzz"}});
}

const fs::path& workDir() {
  static const fs::path dir = fs::current_path();
  return dir;
}

fs::path writeModFile(const std::string& path, std::string_view text) {
  const fs::path file = modFolder() / "fuzz" / path;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the caller loads it.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  return file;
}

void clearModFiles() {
  std::error_code ignored;
  fs::remove_all(modFolder() / "fuzz", ignored);
}

GameHarness& harness() {
  static std::unique_ptr<GameHarness> game =
      std::make_unique<GameHarness>([] { return std::make_shared<FlxState>(); }, 320, 240);
  return *game;
}

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

Split split(const uint8_t* data, size_t size) {
  // Without this check, size - 1 would wrap round to a huge length.
  if (size == 0) return {};
  return {data[0], text(data + 1, size - 1)};
}

}  // namespace fuzzing
