/*
 * Synthesises a sine, encodes it with libvorbis and writes the resulting Ogg pages straight to a
 * file. writeSine feeds the encoder blocks of up to 1024 frames; after each one, drainEncoder
 * moves finished packets into the Ogg stream and writePages writes out the pages that are ready.
 * The header packets go out before the audio, and a last flush empties the stream.
 */
#pragma once
// Writes small Ogg Vorbis fixtures at test time (a sine of a given length).
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace audio_fixture {

inline void writePages(ogg_stream_state& stream, FILE* file, bool flush) {
  ogg_page page;
  // pageout yields a page only once enough data has gathered; flush forces out what is left,
  // however short.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
  }
}

inline void drainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* file) {
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      writePages(stream, file, false);
    }
  }
}

inline void writeSine(const std::string& path, double seconds, double hz, int rate, int channels,
                      float amplitude = 0.5f, int serial = 1) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) throw std::runtime_error("vorbisenc init");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, commentHeader, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  // Flushing here makes the audio start on a fresh page, as Ogg Vorbis requires.
  writePages(stream, file, true);

  const long total = std::lround(seconds * rate);
  for (long done = 0; done < total;) {
    const int n = static_cast<int>(std::min<long>(1024, total - done));
    float** buffer = vorbis_analysis_buffer(&dsp, n);
    for (int i = 0; i < n; ++i) {
      // The phase comes from the absolute frame done + i, so the sine has no jump between blocks.
      const auto v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(done + i) / rate));
      for (int c = 0; c < channels; ++c) buffer[c][i] = v;
    }
    vorbis_analysis_wrote(&dsp, n);
    drainEncoder(dsp, block, stream, file);
    done += n;
  }
  // Writing 0 frames marks the end of input, which lets the encoder release its last blocks.
  vorbis_analysis_wrote(&dsp, 0);
  drainEncoder(dsp, block, stream, file);
  writePages(stream, file, true);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  std::fclose(file);
}

}  // namespace audio_fixture
