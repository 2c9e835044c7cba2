/*
 * Encodes a stereo sound into a complete Ogg Vorbis stream in memory. VorbisStream owns the codec
 * and container state. encodeOggVorbis has it write the headers, feeds it the samples in chunks,
 * then feeds zero frames to close the stream. Each feed drains the finished pages into the one
 * output vector, so the calls must keep that order.
 */
#include "audio/OggVorbis.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace {

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

class VorbisStream {
 public:
  VorbisStream(float quality, int serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 2, kSampleRate, quality) != 0) {
      // The destructor does not run when a constructor throws, so info_ has to be released here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis encoder rejected quality setting");
    }
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "ENCODER", "zv_content");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
  }
  ~VorbisStream() {
    // Teardown runs in reverse order of setup: the block refers to the dsp state, which refers to
    // info_.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  void writeHeaders(std::vector<uint8_t>& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // Flushing forces out partly filled pages, so the first audio packet starts on a fresh page,
    // as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) appendPage(out, page);
  }

  // Hands `count` frames (0 signals the end) to the encoder and collects finished pages.
  void feed(const Stereo& sound, size_t first, size_t count, std::vector<uint8_t>& out) {
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      std::copy_n(sound.left.begin() + static_cast<long>(first), count, buffer[0]);
      std::copy_n(sound.right.begin() + static_cast<long>(first), count, buffer[1]);
    }
    // A count of zero marks the end of input, which makes the encoder flag its last packet.
    vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
    drain(out);
  }

 private:
  void drain(std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          appendPage(out, page);
          if (ogg_page_eos(&page)) return;
        }
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::vector<uint8_t> encodeOggVorbis(const Stereo& sound, float quality, int serial) {
  if (sound.frames() == 0) throw std::invalid_argument("cannot encode an empty sound");
  std::vector<uint8_t> out;
  VorbisStream stream(quality, serial);
  stream.writeHeaders(out);
  constexpr size_t kChunk = 4096;
  for (size_t i = 0; i < sound.frames(); i += kChunk)
    stream.feed(sound, i, std::min(kChunk, sound.frames() - i), out);
  stream.feed(sound, 0, 0, out);
  return out;
}
