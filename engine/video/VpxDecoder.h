#pragma once
// libvpx decoding of one VP8 or VP9 stream into I420 pictures.
#include <string>

#include "engine/video/WebmFrame.h"

struct vpx_codec_ctx;
struct vpx_image;

class VpxDecoder {
 public:
  explicit VpxDecoder(const std::string& codecId);  // throws EngineError for an unknown codec
  ~VpxDecoder();
  VpxDecoder(const VpxDecoder&) = delete;
  VpxDecoder& operator=(const VpxDecoder&) = delete;

  // Decodes one compressed frame; the picture it shows (null when the frame shows none, or
  // when it is corrupt) stays valid until the next call.
  const vpx_image* decode(const WebmFrame& frame);

 private:
  vpx_codec_ctx* codec_;
};
