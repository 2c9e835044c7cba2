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

  // Decodes one compressed frame; the picture it shows (null when the frame shows none, or
  // when it is corrupt) stays valid until the next call. A key frame larger than
  // kMaxSide or kMaxPixels is refused before the decoder sizes its buffers for it.
  const vpx_image* decode(const WebmFrame& frame);

  static constexpr unsigned kMaxSide = 4096;
  static constexpr unsigned kMaxPixels = 3840 * 2160;

 private:
  bool tooLarge(const WebmFrame& frame) const;

  const vpx_codec_iface* iface_;
  vpx_codec_ctx* codec_;
};
