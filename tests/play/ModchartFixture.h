/*
 * Gives script host tests a throwaway song folder and an open script state. The folder becomes the
 * working directory when the fixture is constructed, and the old directory returns when the
 * fixture is destroyed. In between, SetUp diverts trace output into a list, a test calls open()
 * and then drives the script through run(), global() and traced(), and TearDown closes the state.
 * open() must come first, because the other script helpers go through the bridge's current host.
 */
#pragma once
// A song's script host on a real LuaJIT state against the small fake stage, run from a
// scratch working directory that holds the song folder "testsong".
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/lua/LuaState.h"
#include "engine/tween/FlxTween.h"
#include "play/FakeModchartStage.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "support/GameHarness.h"

namespace modchart_fixture {

namespace fs = std::filesystem;

inline void writeImage(const fs::path& path, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, 0xFF336699);
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

class ScratchSongFolder {
 public:
  ScratchSongFolder() {
    std::string pattern = (fs::temp_directory_path() / "zv-modchart-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder, so it needs a writable buffer, and
    // dir_ is taken only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    dir_ = pattern;
    oldCwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directories(songDir());
  }
  ~ScratchSongFolder() {
    // Leave the folder before deleting it. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    fs::current_path(oldCwd_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  ScratchSongFolder(const ScratchSongFolder&) = delete;
  ScratchSongFolder& operator=(const ScratchSongFolder&) = delete;
  fs::path dir() const { return dir_; }
  fs::path songDir() const { return dir_ / "assets" / "data" / "testsong"; }

 private:
  fs::path dir_, oldCwd_;
};

class ModchartStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureSdlForTests();
    oldSink_ = trace::setSink([this](const std::string& line) { traces_.push_back(line); });
  }
  void TearDown() override {
    // Close while the scratch folder and the sink still exist: the sink captures this fixture, so
    // it is put back last.
    ModchartBridge::closeState();
    TweenManager::global().clear();
    trace::setSink(oldSink_);
  }

  // Opens a state on a new fake stage with the script as its file.
  void open(const std::string& script) {
    const fs::path path = folder_.dir() / "modchart.lua";
    std::ofstream(path) << script;
    auto stage = std::make_unique<FakeModchartStage>();
    // Taken before the move, which leaves the unique_ptr empty. The bridge owns the stage from
    // then on.
    stage_ = stage.get();
    ModchartBridge::openState(std::move(stage), this, path.string());
  }
  LuaState& lua() { return ModchartBridge::host()->state(); }
  void run(const std::string& code) {
    const auto error = lua().runString(code);
    // A failed ASSERT returns from this helper only, so the calling test carries on.
    ASSERT_FALSE(error.has_value()) << *error;
  }
  Dynamic global(const std::string& name) { return lua().getGlobal(name); }
  int traced(const std::string& text) const {
    return static_cast<int>(std::count_if(traces_.begin(), traces_.end(),
                                          [&](const auto& l) { return l.find(text) != std::string::npos; }));
  }

  ScratchSongFolder folder_;
  FakeModchartStage* stage_ = nullptr;
  trace::Sink oldSink_;
  std::vector<std::string> traces_;
};

}  // namespace modchart_fixture
