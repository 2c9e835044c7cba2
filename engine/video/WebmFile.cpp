/*
 * Reads a WebM file in one pass into a list of compressed frames. WebmFile::read feeds the file to
 * libwebm's parser, which calls the collector: the info and track callbacks set the time scale and
 * choose the track, cluster and block callbacks set the state for the frames that follow, and
 * OnFrame copies the bytes. The collector writes straight into the WebmFile that read returns, and
 * its refusal tells read whether a bound ended the parse.
 */
#include "engine/video/WebmFile.h"

#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Far above any real frame; a corrupt size must not become a huge allocation.
constexpr std::uint64_t kMaxFrameBytes = 16u << 20;

class VideoTrackCollector : public webm::Callback {
 public:
  explicit VideoTrackCollector(WebmFile& out) : out_(out) {}

  webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
    timecodeScaleNs_ = static_cast<double>(info.timecode_scale.value());
    return ok();
  }
  webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override {
    // The first VP8 or VP9 track wins and later ones are ignored; 0 means none chosen yet.
    if (videoTrack_ != 0 || track.track_type.value() != webm::TrackType::kVideo) return ok();
    const std::string codec = track.codec_id.value();
    if (codec != "V_VP8" && codec != "V_VP9") return ok();
    videoTrack_ = track.track_number.value();
    out_.codec = codec;
    out_.width = static_cast<int>(track.video.value().pixel_width.value());
    out_.height = static_cast<int>(track.video.value().pixel_height.value());
    // Nanoseconds to milliseconds: 40,000,000 becomes 40. Without the element the value stays 0,
    // which makes read derive it from the frame times.
    if (track.default_duration.is_present()) out_.frameDurationMs = track.default_duration.value() / 1e6;
    return ok();
  }
  webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                              webm::Action* action) override {
    clusterTimecode_ = static_cast<double>(cluster.timecode.value());
    *action = webm::Action::kRead;
    return ok();
  }
  webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                  webm::Action* action) override {
    return beginBlock(block, block.is_key_frame, action);
  }
  webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
    // A plain Block has no key-frame flag of its own, unlike a SimpleBlock, so its frames are
    // stored with key false.
    return beginBlock(block, false, action);
  }
  webm::Status OnFrame(const webm::FrameMetadata&, webm::Reader* reader, std::uint64_t* remaining) override {
    if (!wanted_) return webm::Callback::OnFrame({}, reader, remaining);  // skips the bytes
    // Tested before the resize below, because the size comes from the file. No refusal is recorded
    // here, so read reports the file as not readable.
    if (*remaining > kMaxFrameBytes) return webm::Status(webm::Status::kNotEnoughMemory);
    if (out_.frames.size() >= WebmFile::kMaxFrames)
      return refuse("more than " + std::to_string(WebmFile::kMaxFrames) + " frames");
    // Added up before the frame is stored: with 60 MB held, a 5 MB frame makes 65, over the bound
    // of 64, and is refused with nothing allocated for it.
    heldBytes_ += *remaining;
    if (heldBytes_ > WebmFile::kMaxHeldBytes)
      return refuse("more than " + std::to_string(WebmFile::kMaxHeldBytes >> 20) + " MB of frames");
    // Frames laced into one block share its time and key flag.
    WebmFrame& frame = out_.frames.emplace_back();
    frame.timeMs = blockTimeMs_;
    frame.key = blockKey_;
    frame.data.resize(static_cast<size_t>(*remaining));
    size_t filled = 0;
    // A Read may deliver fewer bytes than asked for, so the loop continues at filled until nothing
    // remains or the reader reports an error.
    while (*remaining > 0) {
      std::uint64_t got = 0;
      const webm::Status status = reader->Read(static_cast<size_t>(*remaining), frame.data.data() + filled, &got);
      filled += static_cast<size_t>(got);
      *remaining -= got;
      if (!status.ok()) return status;
    }
    return ok();
  }

  // Why the file was refused past a bound, or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  static webm::Status ok() { return webm::Status(webm::Status::kOkCompleted); }
  webm::Status beginBlock(const webm::Block& block, bool key, webm::Action* action) {
    wanted_ = videoTrack_ != 0 && block.track_number == videoTrack_;
    blockKey_ = key;
    // A block's timecode is relative to its cluster, and both count units of timecodeScaleNs_:
    // cluster 5000 plus block 40 at 1,000,000 ns per unit is 5040 ms.
    blockTimeMs_ = (clusterTimecode_ + block.timecode) * timecodeScaleNs_ / 1e6;
    *action = webm::Action::kRead;
    return ok();
  }

  // The failing status ends the parse; the reason kept here lets read tell a crossed bound from a
  // broken file.
  webm::Status refuse(std::string why) {
    refusal_ = std::move(why);
    return webm::Status(webm::Status::kNotEnoughMemory);
  }

  WebmFile& out_;
  std::string refusal_;
  std::uint64_t heldBytes_ = 0;
  std::uint64_t videoTrack_ = 0;
  double timecodeScaleNs_ = 1e6;
  double clusterTimecode_ = 0;
  double blockTimeMs_ = 0;
  bool blockKey_ = false;
  bool wanted_ = false;
};

}  // namespace

std::optional<WebmFile> WebmFile::read(const std::filesystem::path& path, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open video " + path.string();
    return std::nullopt;
  }
  WebmFile out;
  VideoTrackCollector collector(out);
  webm::FileReader reader(file);  // owns the file
  webm::WebmParser parser;
  webm::Status status(webm::Status::kOkCompleted);
  try {
    status = parser.Feed(&collector, &reader);
  } catch (const std::exception&) {
    status = webm::Status(webm::Status::kNotEnoughMemory);
  }
  // Checked before the status, which has failed as well after a refusal and would give the vaguer
  // message.
  if (!collector.refusal().empty()) {
    error = "video " + path.string() + " refused: " + collector.refusal();
    return std::nullopt;
  }
  if (!status.completed_ok()) {
    error = "not a readable WebM video: " + path.string();
    return std::nullopt;
  }
  if (out.codec.empty() || out.frames.empty() || out.width <= 0 || out.height <= 0) {
    error = "no VP8 or VP9 video track in " + path.string();
    return std::nullopt;
  }
  // Averages over the gaps, not the frames: 4 frames from 0 to 120 ms have 3 gaps, so 40 ms. A
  // single frame gets about 33.3 ms.
  if (out.frameDurationMs <= 0)
    out.frameDurationMs = out.frames.size() > 1 ? (out.frames.back().timeMs - out.frames.front().timeMs) /
                                                      static_cast<double>(out.frames.size() - 1)
                                                : 1000.0 / 30;
  return out;
}

// The last frame stays up for one frame duration: starting at 120 ms with 40 ms per frame, the
// video ends at 160.
double WebmFile::durationMs() const { return frames.empty() ? 0 : frames.back().timeMs + frameDurationMs; }
