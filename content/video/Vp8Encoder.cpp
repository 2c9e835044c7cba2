/*
 * Draws each frame with cairo, converts it to I420 and encodes it as VP8, returning the compressed
 * frames in order with their key flags. encodeVp8() owns the codec, image and surface and reuses
 * them for all frames; toI420() and collect() handle the steps before and after encoding. Any
 * failure throws.
 */
#include "video/Vp8Encoder.h"

#include <libyuv/convert.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Cairo's native-endian ARGB is libyuv's ARGB; I420 in BT.601 studio range.
void toI420(cairo_surface_t* surface, vpx_image_t* image) {
  // Cairo may still hold pending drawing; the pixels can be read directly once it is flushed.
  cairo_surface_flush(surface);
  if (libyuv::ARGBToI420(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                         image->planes[0], image->stride[0], image->planes[1], image->stride[1], image->planes[2],
                         image->stride[2], static_cast<int>(image->d_w), static_cast<int>(image->d_h)) != 0)
    throw std::runtime_error("ARGB to I420 conversion failed");
}

void collect(vpx_codec_ctx_t* codec, std::vector<EncodedFrame>& out) {
  vpx_codec_iter_t iter = nullptr;
  while (const vpx_codec_cx_pkt_t* pkt = vpx_codec_get_cx_data(codec, &iter)) {
    if (pkt->kind != VPX_CODEC_CX_FRAME_PKT) continue;
    const auto* bytes = static_cast<const uint8_t*>(pkt->data.frame.buf);
    // The bytes are copied because the packet's memory belongs to the codec and is not kept past
    // its next calls.
    out.push_back({std::vector<uint8_t>(bytes, bytes + pkt->data.frame.sz), (pkt->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
  }
}

}  // namespace

std::vector<EncodedFrame> encodeVp8(int width, int height, int fps, int frames,
                                    const std::function<void(cairo_t*, int)>& draw) {
  // I420 stores colour at half width and half height, so odd sizes would not divide evenly.
  if (width % 2 || height % 2) throw std::invalid_argument("video size must be even");
  vpx_codec_enc_cfg_t cfg;
  if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &cfg, 0) != VPX_CODEC_OK)
    throw std::runtime_error("VP8 encoder has no default configuration");
  cfg.g_w = static_cast<unsigned>(width);
  cfg.g_h = static_cast<unsigned>(height);
  // One tick is one frame, which lets the loop index serve as the timestamp.
  cfg.g_timebase = {1, fps};
  cfg.g_threads = 1;
  cfg.g_lag_in_frames = 0;
  cfg.rc_target_bitrate = 900;
  cfg.kf_mode = VPX_KF_AUTO;
  cfg.kf_max_dist = static_cast<unsigned>(fps);
  vpx_codec_ctx_t codec;
  if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &cfg, 0) != VPX_CODEC_OK)
    throw std::runtime_error("VP8 encoder failed to start");
  // Created after the encoder has started, so the codec is destroyed on every later exit,
  // including a throw.
  std::unique_ptr<vpx_codec_ctx_t, decltype(&vpx_codec_destroy)> guard(&codec, vpx_codec_destroy);
  std::unique_ptr<vpx_image_t, decltype(&vpx_img_free)> image(
      vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, static_cast<unsigned>(width), static_cast<unsigned>(height), 1),
      vpx_img_free);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);

  std::vector<EncodedFrame> out;
  for (int i = 0; i < frames; ++i) {
    // The surface keeps the previous frame's pixels, so draw has to cover the whole picture.
    cairo_t* cr = cairo_create(surface.get());
    draw(cr, i);
    cairo_destroy(cr);
    toI420(surface.get(), image.get());
    // Forces a key frame once a second: frames 0, 24, 48 and 72 for 96 frames at 24 fps.
    const vpx_enc_frame_flags_t flags = i % fps == 0 ? VPX_EFLAG_FORCE_KF : 0;
    if (vpx_codec_encode(&codec, image.get(), i, 1, flags, VPX_DL_GOOD_QUALITY) != VPX_CODEC_OK)
      throw std::runtime_error(std::string("VP8 encoding failed: ") + vpx_codec_error(&codec));
    collect(&codec, out);
  }
  // A null image tells the encoder to flush whatever it still holds.
  vpx_codec_encode(&codec, nullptr, frames, 1, 0, VPX_DL_GOOD_QUALITY);
  collect(&codec, out);
  // Callers write this size as the frame count, so a dropped or extra frame is an error.
  if (static_cast<int>(out.size()) != frames)
    throw std::runtime_error("VP8 encoder returned " + std::to_string(out.size()) + " frames for " + std::to_string(frames));
  return out;
}
