#pragma once
// The few entry points of libwebm's muxer that the generator calls. Debian's libwebm
// ships the muxer in the library but not its headers, so these declarations stand in for
// them: only non-inline functions the library exports, and the writer interface whose
// virtual functions the muxer calls, in the library's order.
#include <cstdint>

namespace mkvmuxer {

class IMkvWriter {
 public:
  virtual int32_t Write(const void* buffer, uint32_t length) = 0;  // 0 on success
  virtual int64_t Position() const = 0;
  virtual int32_t Position(long long position) = 0;  // 0 on success
  virtual bool Seekable() const = 0;
  virtual void ElementStartNotify(unsigned long long elementId, long long position) = 0;

 protected:
  IMkvWriter();
  virtual ~IMkvWriter();
};

class Track {
 public:
  void set_codec_id(const char* codecId);
};

// Opaque: its storage is sized by the caller (see WebmWriter.cpp).
class Segment {
 public:
  Segment();
  ~Segment();
  bool Init(IMkvWriter* writer);
  uint64_t AddVideoTrack(int width, int height, int number);  // the track number, 0 on failure
  Track* GetTrackByNumber(uint64_t trackNumber) const;
  bool AddFrame(const uint8_t* data, uint64_t length, uint64_t trackNumber, uint64_t timestampNs, bool isKey);
  bool Finalize();

 private:
  Segment(const Segment&) = delete;
};

}  // namespace mkvmuxer
