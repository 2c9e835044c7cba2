/*
 * Locates the generated run tree and points the asset, save and settings globals at it. The setup
 * sits in a static initialiser, so it runs once per process and later calls return the first
 * result, failure included.
 */
#include "support/BenchRunTree.h"

#include <stdlib.h>

#include <string>

#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/TyvoEngineData.h"
#include "engine/assets/Assets.h"
#include "engine/game/FlxG.h"

namespace fs = std::filesystem;

fs::path benchRunTree() {
  if (const char* dir = std::getenv("ZV_RUN_DIR")) return dir;
  // An executable at /b/bench/x resolves to /b/run.
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "run";
}

bool prepareBenchRunTree() {
  static const bool ready = [] {
    const fs::path run = benchRunTree();
    if (!fs::exists(run / "manifest" / "default.json")) return false;
    Assets::setRoot(run);
    for (const auto& entry : fs::directory_iterator(run / "manifest"))
      if (entry.path().extension() == ".json")
        Assets::libraryPaths[entry.path().stem().string()] = "manifest/" + entry.path().filename().string();
    // mkdtemp replaces the Xs in place, so afterwards the string names the real folder.
    std::string pattern = (fs::temp_directory_path() / "zv-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    fs::current_path(pattern);
    setenv("ZV_DATA_HOME", (fs::path(pattern) / "home").c_str(), 1);
    FlxG::save.bind("zorbit-bench", "bench");
    TyvoEngineData::initSave();
    PlayerSettings::init();
    Paths::setCurrentLevel("week0");
    return true;
  }();
  return ready;
}
