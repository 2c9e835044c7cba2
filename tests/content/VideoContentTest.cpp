// Each video is real VP8 WebM whose frame-count file holds its true frame count.
#include <gtest/gtest.h>

#include "content/RunTree.h"
#include "content/WebmFrames.h"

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
