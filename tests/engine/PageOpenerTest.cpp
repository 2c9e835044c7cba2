/*
 * Checks which addresses PageOpener passes on and in what form they arrive. One test records calls
 * through a launcher set with setLauncher(); the other keeps the default launcher and puts its own
 * xdg-open first on PATH. The launcher is shared by the whole process, so the fixture resets it
 * after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/PageOpener.h"
#include "engine/game/FlxG.h"

namespace {

namespace fs = std::filesystem;

class PageOpenerTest : public ::testing::Test {
 protected:
  // The recording lambda refers to a local vector of the test body, which is gone by now, and the
  // next test needs the default launcher.
  void TearDown() override { PageOpener::setLauncher(nullptr); }
};

TEST_F(PageOpenerTest, OnlyWebAddressesReachTheLauncher) {
  std::vector<std::string> opened;
  PageOpener::setLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(PageOpener::open("https://example.org/releases"));
  EXPECT_FALSE(PageOpener::open("file:///etc/passwd"));
  EXPECT_FALSE(PageOpener::open("--help"));
  EXPECT_FALSE(PageOpener::open("https://example.org/a b"));
  FlxG::openURL("example.org/support");  // the engine call adds the scheme
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/releases", "https://example.org/support"}));
}

// A stand-in xdg-open on PATH records its arguments: the address arrives as one
// argument, and shell syntax in it does nothing.
TEST_F(PageOpenerTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
  const fs::path dir = fs::temp_directory_path() / ("zv-opener-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path record = dir / "args.txt";
  {
    std::ofstream stub(dir / "xdg-open");
    // The stub writes to a .part file and renames it, so the wait loop below cannot find a
    // half-written record.
    stub << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".part\"\nmv \""
         << record.string() << ".part\" \"" << record.string() << "\"\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // If a shell read this, $(...) would create a file called pwned; ${IFS} supplies the blank,
  // because open() refuses an address with a real space.
  const std::string url = "https://example.org/?q=$(touch${IFS}pwned);x=`id`";
  const bool started = PageOpener::open(url);
  // PATH is restored before the ASSERT, which may leave the test early.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  // The stub runs as a separate process, so the record is awaited for up to 400 x 5 ms = 2 s.
  for (int i = 0; i < 400 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(record);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  fs::remove_all(dir);
}

}  // namespace
