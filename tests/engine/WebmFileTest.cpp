// What a video file may make the reader and the player do, however it is built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/WebmFixture.h"
#include "engine/video/WebmFile.h"
#include "engine/video/WebmPlayer.h"

namespace fs = std::filesystem;

namespace {

class WebmBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zv-webm-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // `count` one-byte frames, all due at `timeMs`.
  fs::path framesAt(size_t count, int16_t timeMs) {
    const fs::path path = dir_ / ("frames-" + std::to_string(count) + ".webm");
    webm_fixture::write(path, std::vector<webm_fixture::Block>(count, {timeMs, {0x00}}));
    return path;
  }

  fs::path dir_;
};

}  // namespace

// Millions of tiny blocks would each cost the reader a frame record.
TEST_F(WebmBounds, AFileOfMoreFramesThanTheReaderHoldsIsRefusedWhole) {
  struct Case {
    size_t frames;
    bool opens;
  } cases[] = {{3, true}, {WebmFile::kMaxFrames, true}, {WebmFile::kMaxFrames + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    const fs::path path = framesAt(c.frames, 0);
    std::string error;
    const auto file = WebmFile::read(path, error);
    ASSERT_EQ(file.has_value(), c.opens) << error;
    if (file) {
      EXPECT_EQ(file->frames.size(), c.frames);
    } else {
      EXPECT_EQ(error, "video " + path.string() + " refused: more than 36000 frames");
    }
  }
}

// Frames all due at once are decoded a few a step, not all in one: the player falls
// behind and still shows every frame, then completes once.
TEST_F(WebmBounds, FramesDueAtOnceAreDecodedAFewAStep) {
  WebmPlayer player;
  int completions = 0;
  player.addEventListener("complete", [&] { ++completions; });
  ASSERT_TRUE(player.open(framesAt(2000, 0), false));
  player.play();
  player.step(1.0 / 60);
  EXPECT_EQ(player.renderedCount(), 3) << "what 120 frames a second would show in a sixtieth, and one";
  player.SKIP_STEP_LIMIT = 2;
  player.step(1.0 / 60);
  EXPECT_EQ(player.renderedCount(), 5) << "a lower limit of the caller's holds";
  player.SKIP_STEP_LIMIT = 0;
  int steps = 0;
  while (completions == 0 && steps++ < 2000) player.step(0.1);
  EXPECT_EQ(player.renderedCount(), 2000);
  EXPECT_EQ(completions, 1);
}
