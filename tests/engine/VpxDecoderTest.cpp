// The decoder against a mod's broken key frames: one claiming a picture too large to
// hold, one of another size cut short.
#include <gtest/gtest.h>
#include <malloc.h>
#include <vpx/vpx_image.h>

#include <filesystem>
#include <vector>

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

std::vector<uint8_t> lumaOf(const vpx_image& picture) {
  std::vector<uint8_t> luma;
  for (unsigned y = 0; y < picture.d_h; ++y) {
    const uint8_t* row = picture.planes[VPX_PLANE_Y] + static_cast<size_t>(y) * picture.stride[VPX_PLANE_Y];
    luma.insert(luma.end(), row, row + picture.d_w);
  }
  return luma;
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

// The player goes on showing the newest picture after a frame fails; libvpx has freed
// that picture's buffers when a key frame of another size came and broke off.
TEST(VpxDecoder, TheShownPictureOutlivesABrokenKeyFrameOfAnotherSize) {
  std::string error;
  const auto video = WebmFile::read(kPriming, error);
  if (!video) GTEST_SKIP() << error;
  VpxDecoder decoder(video->codec);
  const vpx_image* shown = decoder.decode(video->frames[0]);
  ASSERT_TRUE(shown);
  const std::vector<uint8_t> luma = lumaOf(*shown);
  WebmFrame broken = withClaimedSize(video->frames[0], 320, 180);
  broken.data.resize(20);
  EXPECT_FALSE(decoder.decode(broken));
  EXPECT_EQ(shown->d_w, 160u);
  EXPECT_EQ(lumaOf(*shown), luma);
}
