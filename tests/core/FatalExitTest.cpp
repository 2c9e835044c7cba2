// A refused chart ends the real game binary: the "Error" text, exit status 255 and a
// clean exit (the sanitizer tree reports any memory fault on the way out).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A run tree of the generated assets whose mod folder replaces the normal chart of "Hopbeat".
class RefusedChartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path run = ZV_RUN_DIR;
    if (!fs::is_directory(run / "assets")) GTEST_SKIP() << "no generated run tree in " << run;
    dir_ = coretest::makeTempDir("zv-fatal-exit");
    fs::create_symlink(run / "assets", dir_ / "assets");
    fs::create_symlink(run / "manifest", dir_ / "manifest");
    fs::create_directories(dir_ / "mods/introMod/data/hopbeat");
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  coretest::ProcessResult play(const std::string& chartText) {
    std::ofstream(dir_ / "mods/introMod/data/hopbeat/hopbeat.json") << chartText;
    return coretest::runHeadless(dir_, ZV_PLAY_SONG, "hopbeat 1");
  }
  fs::path dir_;
};

TEST_F(RefusedChartRun, EndsWithTheErrorTextAndStatusAndNothingElse) {
  const std::pair<const char*, const char*> charts[] = {
      {"", "Chart text holds no JSON object"},
      {R"({"notes":[]})", "Chart text has no \"song\" object"},
      {R"({"song":{"song":"Hopbeat","bpm":0,"notes":[]}})", "has no usable tempo"},
      {R"({"song":{"song":"Hopbeat","bpm":3e9,"notes":[]}})", "tempo out of range"},
      // Loads, then is refused by the play screen in its first frame.
  };
  for (const auto& [text, message] : charts) {
    const coretest::ProcessResult run = play(text);
    EXPECT_EQ(run.status, 255) << text << "\n" << run.output;
    const size_t box = run.output.find("\nError: Chart ");
    EXPECT_NE(box, std::string::npos) << text << "\n" << run.output;
    EXPECT_NE(run.output.find(message, box), std::string::npos) << text << "\n" << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << text << "\n" << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << text << "\n" << run.output;
  }
}

}  // namespace
