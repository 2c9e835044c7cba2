/*
 * Turns a WebM file into its codec name, picture size and raw compressed frames, then counts the
 * pictures those frames decode to. The parser drives the reading: it calls the collector for a
 * track entry and for each frame, and the collector fills the caller's struct. Decoding is a
 * separate pass over the stored frames, so the container's frame count and the decoder's can be
 * compared.
 */
#pragma once
// Reads a WebM file's video frames with libwebm's parser and decodes them with libvpx.
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct WebmContents {
  std::string codec;
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> frames;
};

// Holds a reference to the result, so the WebmContents must outlive the collector. A later track
// entry would overwrite the codec and size of an earlier one.
class WebmCollector : public webm::Callback {
 public:
  explicit WebmCollector(WebmContents& out) : out_(out) {}
  webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override {
    out_.codec = track.codec_id.value();
    out_.width = static_cast<int>(track.video.value().pixel_width.value());
    out_.height = static_cast<int>(track.video.value().pixel_height.value());
    return webm::Status(webm::Status::kOkCompleted);
  }
  webm::Status OnFrame(const webm::FrameMetadata&, webm::Reader* reader, std::uint64_t* remaining) override {
    std::vector<uint8_t> frame(static_cast<size_t>(*remaining));
    size_t filled = 0;
    // A read may deliver fewer bytes than asked for, so the loop appends at filled until nothing
    // remains. The parser expects the callback to consume the whole frame and to keep the
    // remaining count current.
    while (*remaining > 0) {
      std::uint64_t got = 0;
      const webm::Status status = reader->Read(static_cast<size_t>(*remaining), frame.data() + filled, &got);
      filled += static_cast<size_t>(got);
      *remaining -= got;
      // A partial read is normal and goes round again; any other failure is handed back to the
      // parser.
      if (!status.ok() && status.code != webm::Status::kOkPartial) return status;
    }
    out_.frames.push_back(std::move(frame));
    return webm::Status(webm::Status::kOkCompleted);
  }

 private:
  WebmContents& out_;
};

inline WebmContents readWebm(const std::filesystem::path& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path.string());
  WebmContents contents;
  WebmCollector collector(contents);
  // The reader takes over the FILE and closes it when destroyed, also when the parse below throws.
  webm::FileReader reader(file);
  webm::WebmParser parser;
  const webm::Status status = parser.Feed(&collector, &reader);
  if (!status.completed_ok()) throw std::runtime_error("WebM parse failed for " + path.string());
  return contents;
}

// Number of pictures the VP8 decoder produces from the frames.
inline int decodedPictures(const WebmContents& contents) {
  vpx_codec_ctx_t codec;
  if (vpx_codec_dec_init(&codec, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK)
    throw std::runtime_error("VP8 decoder failed to start");
  int pictures = 0;
  for (const auto& frame : contents.frames) {
    // A frame that fails to decode ends the count early, so the caller sees a number that is too
    // low instead of an exception.
    if (vpx_codec_decode(&codec, frame.data(), static_cast<unsigned>(frame.size()), nullptr, 0) != VPX_CODEC_OK) break;
    // A null iterator starts a fresh walk over the pictures of this frame. A frame may yield none.
    vpx_codec_iter_t iter = nullptr;
    while (vpx_codec_get_frame(&codec, &iter)) ++pictures;
  }
  vpx_codec_destroy(&codec);
  return pictures;
}
