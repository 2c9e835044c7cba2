#include "engine/video/VpxDecoder.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include "engine/core/Error.h"

VpxDecoder::VpxDecoder(const std::string& codecId) : codec_(new vpx_codec_ctx_t{}) {
  vpx_codec_iface_t* iface = codecId == "V_VP9" ? vpx_codec_vp9_dx() : codecId == "V_VP8" ? vpx_codec_vp8_dx() : nullptr;
  vpx_codec_dec_cfg_t cfg{};
  cfg.threads = 1;
  if (!iface || vpx_codec_dec_init(codec_, iface, &cfg, 0) != VPX_CODEC_OK) {
    delete codec_;
    throw EngineError("no video decoder for " + codecId);
  }
}

VpxDecoder::~VpxDecoder() {
  vpx_codec_destroy(codec_);
  delete codec_;
}

const vpx_image* VpxDecoder::decode(const WebmFrame& frame) {
  if (vpx_codec_decode(codec_, frame.data.data(), static_cast<unsigned>(frame.data.size()), nullptr, 0) != VPX_CODEC_OK)
    return nullptr;
  vpx_codec_iter_t iter = nullptr;
  const vpx_image_t* shown = nullptr;
  while (const vpx_image_t* image = vpx_codec_get_frame(codec_, &iter)) shown = image;
  return shown;
}
