#include "video/WebmWriter.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "video/MkvMuxerApi.h"

namespace {

// A seekable writer into memory: the muxer goes back to fill in sizes and cues.
class MemoryWriter : public mkvmuxer::IMkvWriter {
 public:
  int32_t Write(const void* buffer, uint32_t length) override {
    if (position_ + length > bytes.size()) bytes.resize(position_ + length);
    std::memcpy(bytes.data() + position_, buffer, length);
    position_ += length;
    return 0;
  }
  int64_t Position() const override { return static_cast<int64_t>(position_); }
  int32_t Position(long long position) override {
    if (position < 0 || static_cast<size_t>(position) > bytes.size()) return -1;
    position_ = static_cast<size_t>(position);
    return 0;
  }
  bool Seekable() const override { return true; }
  void ElementStartNotify(unsigned long long, long long) override {}
  ~MemoryWriter() override = default;

  std::vector<uint8_t> bytes;

 private:
  size_t position_ = 0;
};

// The muxer's segment, in storage well above its size (about 2.5 KiB in the library),
// since no header gives that size.
class SegmentBox {
 public:
  static constexpr size_t kStorage = 64 * 1024;
  SegmentBox() : storage_(std::aligned_alloc(64, kStorage)) {
    if (!storage_) throw std::bad_alloc();
    std::memset(storage_, 0, kStorage);
    segment_ = new (storage_) mkvmuxer::Segment();
  }
  ~SegmentBox() {
    segment_->~Segment();
    std::free(storage_);
  }
  SegmentBox(const SegmentBox&) = delete;
  SegmentBox& operator=(const SegmentBox&) = delete;
  mkvmuxer::Segment* operator->() { return segment_; }

 private:
  void* storage_;
  mkvmuxer::Segment* segment_;
};

}  // namespace

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps) {
  if (frames.empty() || !frames.front().key) throw std::invalid_argument("a video must start with a key frame");
  MemoryWriter writer;
  {
    SegmentBox segment;
    if (!segment->Init(&writer)) throw std::runtime_error("WebM muxer failed to start");
    const uint64_t track = segment->AddVideoTrack(width, height, 1);
    mkvmuxer::Track* video = track ? segment->GetTrackByNumber(track) : nullptr;
    if (!video) throw std::runtime_error("WebM muxer refused the video track");
    video->set_codec_id("V_VP8");
    for (size_t i = 0; i < frames.size(); ++i) {
      // Whole milliseconds, as the cutscene's timing has always been.
      const uint64_t ms = static_cast<uint64_t>(i) * 1000 / static_cast<uint64_t>(fps);
      const EncodedFrame& frame = frames[i];
      if (!segment->AddFrame(frame.data.data(), frame.data.size(), track, ms * 1000000, frame.key))
        throw std::runtime_error("WebM muxer refused frame " + std::to_string(i));
    }
    if (!segment->Finalize()) throw std::runtime_error("WebM muxer failed to finish");
  }
  return std::move(writer.bytes);
}
