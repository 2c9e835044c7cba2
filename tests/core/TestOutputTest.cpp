// Test binaries run outside their build tree write under their own working folder and
// leave the build tree they were compiled in untouched.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every file of the build tree with its time of last write; the folders other tests of a
// parallel run write into (their working folder, ctest's logs, their save home) are left out.
std::map<fs::path, fs::file_time_type> buildTreeFiles(const fs::path& tree) {
  std::map<fs::path, fs::file_time_type> files;
  for (auto it = fs::recursive_directory_iterator(tree, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), tree);
    const std::string top = relative.begin()->string();
    if (it.depth() == 0 && (top == "tests" || top == "Testing" || top == "test-home")) {
      it.disable_recursion_pending();
      continue;
    }
    std::error_code error;
    if (it->is_regular_file(error)) files[relative] = it->last_write_time(error);
  }
  return files;
}

TEST(TestOutput, TestsRunElsewhereWriteOnlyUnderTheirWorkingFolder) {
  struct Case {
    fs::path binary;
    const char* filter;
    const char* written;
  };
  const Case cases[] = {
      {ZV_TEST_ENGINE, "GraphicCacheTest.LoadsPngOnceAndDropsUnusedOnClear", "test-scratch/graphics/cache.png"},
      {"/proc/self/exe", "GameRoot.HeadlessScreenshotShowsTheCounterWhenSaved", "startup/fps-counter.png"},
      {ZV_TEST_PLAY, "PlayScreen.PauseInTheFrameTheSongStartsPausesBothTracks", "play-shots/pause.png"},
  };
  const fs::path tree = fs::path(ZV_TEST_ENGINE).parent_path().parent_path();
  const auto before = buildTreeFiles(tree);
  for (const auto& c : cases) {
    const fs::path dir = coretest::makeTempDir("zv-test-output");
    const auto run = coretest::runHeadless(dir, fs::canonical(c.binary), std::string("--gtest_filter=") + c.filter);
    EXPECT_EQ(run.status, 0) << c.filter << "\n" << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << c.filter << "\n" << run.output;
    EXPECT_TRUE(fs::exists(dir / c.written)) << c.filter << " wrote no " << c.written << " in its working folder";
    fs::remove_all(dir);
  }
  const auto after = buildTreeFiles(tree);
  for (const auto& [file, time] : after) {
    const auto old = before.find(file);
    EXPECT_TRUE(old != before.end() && old->second == time) << "written into the build tree: " << file;
  }
}

}  // namespace
