// Each video is real VP8 WebM whose frame-count file holds its true frame count.
#include <gtest/gtest.h>

#include "content/RunTree.h"
#include "content/WebmFrames.h"
#include "engine/video/WebmFile.h"

TEST(Videos, FrameCountFilesMatchTheDecodedFrames) {
  const std::vector<std::string> videos = {"videos/vireel/vid", "videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete"};
  for (const std::string& video : videos) {
    SCOPED_TRACE(video);
    const WebmContents contents = readWebm(runtree::asset(video + ".webm"));
    EXPECT_EQ(contents.codec, "V_VP8");
    EXPECT_GT(contents.width, 0);
    const int counted = std::stoi(runtree::readText(runtree::asset(video + ".txt")));
    EXPECT_GT(counted, 0);
    EXPECT_EQ(static_cast<int>(contents.frames.size()), counted);
    EXPECT_EQ(decodedPictures(contents), counted);
  }
  EXPECT_GT(runtree::oggSeconds(runtree::asset("videos/vireel/vid.ogg")), 1.0);
}

// The game's player reads the files the generator muxed: every frame at its whole
// millisecond of a 24 fps clock, a key frame at each second.
TEST(Videos, FramesKeepTheirTimesAndKeyFramesThroughTheMuxer) {
  for (const std::string video : {"videos/vireel/vid", "videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete"}) {
    SCOPED_TRACE(video);
    std::string error;
    const auto file = WebmFile::read(runtree::asset(video + ".webm"), error);
    ASSERT_TRUE(file) << error;
    for (size_t i = 0; i < file->frames.size(); ++i) {
      EXPECT_DOUBLE_EQ(file->frames[i].timeMs, static_cast<double>(i * 1000 / 24)) << "frame " << i;
      if (i % 24 == 0) {
        EXPECT_TRUE(file->frames[i].key) << "frame " << i;
      }
    }
    EXPECT_NEAR(file->frameDurationMs, 1000.0 / 24, 0.5);
  }
}
