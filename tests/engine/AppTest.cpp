// Window options from the command line, and the outermost error handling.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/ErrorBox.h"
#include "engine/app/ProcessEntry.h"
#include "engine/app/WindowAttributes.h"

TEST(WindowOptions, CommandLineOverridesAttributes) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
    bool fullscreen, resizable;
    size_t rejected;
  };
  // A rejected value leaves the default 1280x720 in place and is counted. "--other=1" lacks the
  // window prefix and is passed over without being counted. 3000000000 is beyond a 32-bit int and
  // the longer number beyond 64 bits as well; neither may wrap into a size.
  const Case cases[] = {
      {{}, 1280, 720, false, true, 0},
      {{"--window-width=1920", "--window-height=1080"}, 1920, 1080, false, true, 0},
      {{"--window-fullscreen=true"}, 1280, 720, true, true, 0},
      {{"--window-resizable=false", "--other=1"}, 1280, 720, false, false, 0},
      {{"--window-colour=red"}, 1280, 720, false, true, 1},        // unknown attribute
      {{"--window-width=wide", "--window-height"}, 1280, 720, false, true, 2},  // malformed
      {{"--window-width=-5", "--window-height=0"}, 1280, 720, false, true, 2},  // no size: kept
      {{"--window-width=3000000000", "--window-height=99999999999999999999999"}, 1280, 720, false, true, 2},
  };
  for (const auto& c : cases) {
    WindowAttributes w;
    auto rejected = w.applyArguments(c.args);
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.height, c.height);
    EXPECT_EQ(w.fullscreen, c.fullscreen);
    EXPECT_EQ(w.resizable, c.resizable);
    EXPECT_EQ(rejected.size(), c.rejected);
  }
}

TEST(WindowOptions, ConfigFieldsGoToTheWindowThenTheContext) {
  WindowAttributes w;
  // "width" is a field of the window itself, the next two belong to its context, and the unknown
  // one must not disturb the rest.
  w.applyConfig(Dynamic{{"width", 800}, {"vsync", true}, {"antialiasing", 4}, {"nonsense", 1}});
  EXPECT_EQ(w.width, 800);
  EXPECT_TRUE(w.context.vsync);
  EXPECT_EQ(w.context.antialiasing, 4);
}

TEST(ProcessEntry, UncaughtErrorShowsTheBoxAndExitsWithMinusOne) {
  std::string caption, message;
  // The handler writes to locals of this test by reference, so the previous one has to be put back
  // before they go out of scope.
  auto previous = ErrorBox::setHandler([&](const std::string& c, const std::string& m) {
    caption = c;
    message = m;
  });
  testing::internal::CaptureStdout();
  // The body ends in return 0, yet the error raised in the guarded call decides the exit code.
  int code = ProcessEntry::run([] {
    ProcessEntry::dispatchGuarded("TitleState.create", [] { throw std::runtime_error("missing chart"); });
    return 0;
  });
  std::string out = testing::internal::GetCapturedStdout();
  ErrorBox::setHandler(previous);
  EXPECT_EQ(code, -1);
  // An exit status of eight bits shows -1 as 255.
  EXPECT_EQ(static_cast<unsigned char>(code), 255);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(message, "missing chart");
  EXPECT_EQ(out, "Called from TitleState.create\nmissing chart\n");
}
