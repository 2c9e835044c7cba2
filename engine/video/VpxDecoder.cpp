#include "engine/video/VpxDecoder.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <cstring>

#include "engine/core/Error.h"

VpxDecoder::VpxDecoder(const std::string& codecId)
    : iface_(codecId == "V_VP9"   ? vpx_codec_vp9_dx()
             : codecId == "V_VP8" ? vpx_codec_vp8_dx()
                                  : nullptr),
      codec_(new vpx_codec_ctx_t{}) {
  vpx_codec_dec_cfg_t cfg{};
  cfg.threads = 1;
  if (!iface_ || vpx_codec_dec_init(codec_, iface_, &cfg, 0) != VPX_CODEC_OK) {
    delete codec_;
    throw EngineError("no video decoder for " + codecId);
  }
}

VpxDecoder::~VpxDecoder() {
  vpx_img_free(picture_);
  vpx_codec_destroy(codec_);
  delete codec_;
}

// The frame header's size, read without decoding: a mod's frame may claim a picture
// whose buffers alone would exhaust the memory.
bool VpxDecoder::tooLarge(const WebmFrame& frame) const {
  vpx_codec_stream_info_t info{};
  info.sz = sizeof(info);
  if (vpx_codec_peek_stream_info(iface_, frame.data.data(), static_cast<unsigned>(frame.data.size()), &info) !=
      VPX_CODEC_OK)
    return false;  // not a key frame: it keeps the size the decoder has
  return info.w > kMaxSide || info.h > kMaxSide || info.w * info.h > kMaxPixels;
}

const vpx_image* VpxDecoder::decode(const WebmFrame& frame) {
  if (tooLarge(frame)) return nullptr;
  if (vpx_codec_decode(codec_, frame.data.data(), static_cast<unsigned>(frame.data.size()), nullptr, 0) != VPX_CODEC_OK)
    return nullptr;
  vpx_codec_iter_t iter = nullptr;
  const vpx_image_t* shown = nullptr;
  while (const vpx_image_t* image = vpx_codec_get_frame(codec_, &iter)) shown = image;
  return shown ? keep(shown) : nullptr;
}

// libvpx may free the buffers of a picture it returned on any later call, even a failing
// one, while the player goes on showing that picture: it is copied into one of ours.
const vpx_image* VpxDecoder::keep(const vpx_image* image) {
  if (image->fmt != VPX_IMG_FMT_I420) return nullptr;  // the only layout the player draws
  if (!picture_ || picture_->d_w != image->d_w || picture_->d_h != image->d_h) {
    vpx_image_t* fresh = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, image->d_w, image->d_h, 16);
    if (!fresh) return nullptr;
    vpx_img_free(picture_);
    picture_ = fresh;
  }
  for (int plane = 0; plane < 3; ++plane) {
    const unsigned shift = plane == VPX_PLANE_Y ? 0 : 1;
    const unsigned width = (image->d_w + shift) >> shift, rows = (image->d_h + shift) >> shift;
    for (unsigned y = 0; y < rows; ++y)
      std::memcpy(picture_->planes[plane] + static_cast<size_t>(y) * picture_->stride[plane],
                  image->planes[plane] + static_cast<size_t>(y) * image->stride[plane], width);
  }
  return picture_;
}
