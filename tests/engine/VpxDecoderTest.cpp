// The decoder against key frames whose header claims a picture too large to hold.
#include <gtest/gtest.h>
#include <malloc.h>
#include <vpx/vpx_image.h>

#include <filesystem>

#include "engine/video/VpxDecoder.h"
#include "engine/video/WebmFile.h"

namespace {

const std::filesystem::path kPriming = std::filesystem::path(ZV_RUN_DIR) /
                                       "assets/videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm";

// A VP8 key frame's size sits after its 3-byte tag and 3-byte start code: 14 bits each.
WebmFrame withClaimedSize(WebmFrame frame, unsigned width, unsigned height) {
  frame.data[6] = width & 0xFF;
  frame.data[7] = (width >> 8) & 0x3F;
  frame.data[8] = height & 0xFF;
  frame.data[9] = (height >> 8) & 0x3F;
  return frame;
}

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace

TEST(VpxDecoder, RefusesAKeyFrameClaimingAHugePictureBeforeSizingItsBuffers) {
  std::string error;
  const auto video = WebmFile::read(kPriming, error);
  if (!video) GTEST_SKIP() << error;
  ASSERT_GE(video->frames.size(), 2u);
  struct Case {
    unsigned width, height;
  };
  const Case cases[] = {{VpxDecoder::kMaxSide + 4, 90}, {90, VpxDecoder::kMaxSide + 4}, {4000, 4000}, {16383, 16383}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    VpxDecoder decoder(video->codec);
    ASSERT_TRUE(decoder.decode(video->frames[0]));
    const size_t before = heapInUse();
    EXPECT_FALSE(decoder.decode(withClaimedSize(video->frames[0], c.width, c.height)));
    EXPECT_LT(heapInUse(), before + (16u << 20)) << "the decoder made room for the claimed picture";
    const vpx_image* next = decoder.decode(video->frames[1]);
    ASSERT_TRUE(next) << "the video goes on at its own size";
    EXPECT_EQ(next->d_w, 160u);
  }
}
