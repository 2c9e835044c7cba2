/*
 * Builds the file from the inside out, because an element's size stands before its body and the
 * body must therefore be finished first. Small helpers return complete byte strings, which are
 * joined and wrapped again until the header and the segment can be written in one go. Numbers are
 * stored high byte first, and no state is kept between calls.
 */
#pragma once
// Writes minimal WebM files at test time: one VP8 track whose blocks carry the given
// bytes at the given times, as a hostile file may time them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace webm_fixture {

using Bytes = std::vector<uint8_t>;

// Leading zero bytes are left out: 0x4282 becomes 42 82 and 0xE7 a single byte. The test for shift
// 0 makes even an id of 0 write one byte.
inline void putId(Bytes& out, uint32_t id) {
  for (int shift = 24; shift >= 0; shift -= 8)
    if (id >> shift || shift == 0) out.push_back(static_cast<uint8_t>(id >> shift));
}

// Sizes as eight-byte variable-length integers: always valid, whatever the size.
inline void putSize(Bytes& out, uint64_t size) {
  // The first byte says that seven value bytes follow, so a size of 3 is written as 01, six zero
  // bytes and 03.
  out.push_back(0x01);
  for (int shift = 48; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(size >> shift));
}

inline Bytes element(uint32_t id, const Bytes& body) {
  Bytes out;
  putId(out, id);
  putSize(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline Bytes uint(uint32_t id, uint64_t value) {
  Bytes body;
  for (int shift = 56; shift >= 0; shift -= 8) body.push_back(static_cast<uint8_t>(value >> shift));
  return element(id, body);
}

inline Bytes text(uint32_t id, const std::string& value) { return element(id, Bytes(value.begin(), value.end())); }

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct Block {
  int16_t timeMs;  // from the cluster's start
  Bytes data;
};

inline void write(const std::filesystem::path& path, const std::vector<Block>& blocks, int width = 64,
                  int height = 36) {
  Bytes cluster = uint(0xE7, 0);  // the cluster's time
  for (const Block& block : blocks) {
    // Track 1, matching the track entry below, then the signed time in two bytes (300 ms is 01 2C)
    // and the key frame flag.
    Bytes body = {0x81, static_cast<uint8_t>(block.timeMs >> 8), static_cast<uint8_t>(block.timeMs), 0x80};
    body.insert(body.end(), block.data.begin(), block.data.end());
    const Bytes simple = element(0xA3, body);
    cluster.insert(cluster.end(), simple.begin(), simple.end());
  }
  const Bytes video = join({uint(0xB0, static_cast<uint64_t>(width)), uint(0xBA, static_cast<uint64_t>(height))});
  const Bytes track = element(0xAE, join({uint(0xD7, 1), uint(0x83, 1), text(0x86, "V_VP8"), element(0xE0, video)}));
  // The time scale of 1000000 ns makes one tick a millisecond, which is what lets timeMs be stored
  // unchanged.
  const Bytes segment = element(
      0x18538067, join({element(0x1549A966, uint(0x2AD7B1, 1000000)), element(0x1654AE6B, track),
                        element(0x1F43B675, cluster)}));
  const Bytes file = join({element(0x1A45DFA3, text(0x4282, "webm")), segment});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

}  // namespace webm_fixture
