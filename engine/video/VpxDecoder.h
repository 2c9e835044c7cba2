#pragma once
// libvpx decoding of one VP8 or VP9 stream into I420 pictures.
#include <string>

#include "engine/video/WebmFrame.h"

struct vpx_codec_ctx;
struct vpx_codec_iface;
struct vpx_image;

class VpxDecoder {
 public:
  explicit VpxDecoder(const std::string& codecId);  // throws EngineError for an unknown codec
  ~VpxDecoder();
  VpxDecoder(const VpxDecoder&) = delete;
  VpxDecoder& operator=(const VpxDecoder&) = delete;

  // Decodes one compressed frame; the I420 picture it shows (null when the frame shows none,
  // is corrupt or is laid out otherwise) stays valid while the decoder lives, whatever
  // later frames hold. A key frame larger than kMaxSide or kMaxPixels is refused before
  // the decoder sizes its buffers for it.
  const vpx_image* decode(const WebmFrame& frame);

  static constexpr unsigned kMaxSide = 4096;
  static constexpr unsigned kMaxPixels = 3840 * 2160;

 private:
  bool tooLarge(const WebmFrame& frame) const;
  const vpx_image* keep(const vpx_image* image);

  const vpx_codec_iface* iface_;
  vpx_codec_ctx* codec_;
  vpx_image* picture_ = nullptr;  // the newest picture shown, our own copy
};
