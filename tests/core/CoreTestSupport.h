#pragma once
// Shared by the core tests: a private save home, captured trace lines, a scratch folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/save/FlxSave.h"

namespace coretest {

namespace fs = std::filesystem;

inline fs::path makeTempDir(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Every trace line written while it lives.
class TraceCapture {
 public:
  TraceCapture() {
    previous_ = trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~TraceCapture() { trace::setSink(previous_); }
  bool anyContains(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  trace::Sink previous_;
};

// FlxG::save bound to the game's slot in an empty, private data home.
class SaveSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = makeTempDir("zv-core-save");
    if (const char* old = std::getenv("ZV_DATA_HOME")) oldHome_ = old;
    setenv("ZV_DATA_HOME", home_.c_str(), 1);
    FlxSave::closeAll();
    ASSERT_TRUE(FlxG::save.bind(SaveData::slotName, SaveData::companyPath));
  }
  void TearDown() override {
    FlxSave::closeAll();
    if (oldHome_) setenv("ZV_DATA_HOME", oldHome_->c_str(), 1);
    else unsetenv("ZV_DATA_HOME");
    fs::remove_all(home_);
  }
  fs::path slotFile() const { return FlxSave::fileFor(SaveData::slotName, SaveData::companyPath); }
  // The record as the next run would read it from disk.
  Dynamic recordOnDisk() {
    FlxSave::closeAll();
    FlxSave fresh;
    EXPECT_TRUE(fresh.bind(SaveData::slotName, SaveData::companyPath));
    Dynamic copy = fresh.data();
    FlxSave::closeAll();
    EXPECT_TRUE(FlxG::save.bind(SaveData::slotName, SaveData::companyPath));
    return copy;
  }

  fs::path home_;
  std::optional<std::string> oldHome_;
};

// A program run through the shell in `dir` without a display: its exit status (1000 + the
// signal when one ended it) and what it wrote to standard output and standard error.
struct ProcessResult {
  int status = -1;
  std::string output;
};

inline ProcessResult runHeadless(const fs::path& dir, const fs::path& program, const std::string& arguments) {
  const std::string command = "cd '" + dir.string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                              "ZV_DATA_HOME='" + (dir / "home").string() + "' '" + program.string() + "' " +
                              arguments + " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return result;
}

}  // namespace coretest
