#include "video/WebmWriter.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

void putId(Bytes& out, uint32_t id) {
  int bytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
}

// Eight-byte size field (marker 0x01), valid for any element length.
void putSize(Bytes& out, uint64_t size) {
  out.push_back(0x01);
  for (int i = 6; i >= 0; --i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
}

Bytes element(uint32_t id, const Bytes& body) {
  Bytes out;
  putId(out, id);
  putSize(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes uintElement(uint32_t id, uint64_t value) {
  Bytes body;
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
  for (int i = bytes - 1; i >= 0; --i) body.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return element(id, body);
}

Bytes floatElement(uint32_t id, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Bytes body;
  for (int i = 7; i >= 0; --i) body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return element(id, body);
}

Bytes stringElement(uint32_t id, const std::string& value) { return element(id, Bytes(value.begin(), value.end())); }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes simpleBlock(const EncodedFrame& frame, int16_t relativeMs) {
  Bytes body = {0x81, static_cast<uint8_t>(static_cast<uint16_t>(relativeMs) >> 8),
                static_cast<uint8_t>(relativeMs & 0xFF), static_cast<uint8_t>(frame.key ? 0x80 : 0x00)};
  body.insert(body.end(), frame.data.begin(), frame.data.end());
  return element(0xA3, body);
}

}  // namespace

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps) {
  if (frames.empty() || !frames.front().key) throw std::invalid_argument("a video must start with a key frame");
  const auto frameMs = [fps](size_t i) { return static_cast<uint64_t>(i) * 1000 / static_cast<uint64_t>(fps); };
  const Bytes header = element(0x1A45DFA3, concat({uintElement(0x4286, 1), uintElement(0x42F7, 1),
                                                   uintElement(0x42F2, 4), uintElement(0x42F3, 8),
                                                   stringElement(0x4282, "webm"), uintElement(0x4287, 2),
                                                   uintElement(0x4285, 2)}));
  const Bytes info = element(0x1549A966, concat({uintElement(0x2AD7B1, 1000000),
                                                 floatElement(0x4489, static_cast<double>(frameMs(frames.size()))),
                                                 stringElement(0x4D80, "zv_content"),
                                                 stringElement(0x5741, "zv_content")}));
  const Bytes video = element(0xE0, concat({uintElement(0xB0, static_cast<uint64_t>(width)),
                                            uintElement(0xBA, static_cast<uint64_t>(height))}));
  const Bytes track = element(0xAE, concat({uintElement(0xD7, 1), uintElement(0x73C5, 1), uintElement(0x83, 1),
                                            uintElement(0x9C, 0), stringElement(0x86, "V_VP8"),
                                            uintElement(0x23E383, 1000000000ull / static_cast<uint64_t>(fps)), video}));
  Bytes segmentBody = concat({info, element(0x1654AE6B, track)});
  // One cluster per key frame keeps every block's relative time small.
  size_t i = 0;
  while (i < frames.size()) {
    const uint64_t clusterMs = frameMs(i);
    Bytes cluster = uintElement(0xE7, clusterMs);
    do {
      const Bytes block = simpleBlock(frames[i], static_cast<int16_t>(frameMs(i) - clusterMs));
      cluster.insert(cluster.end(), block.begin(), block.end());
      ++i;
    } while (i < frames.size() && !frames[i].key);
    const Bytes wrapped = element(0x1F43B675, cluster);
    segmentBody.insert(segmentBody.end(), wrapped.begin(), wrapped.end());
  }
  return concat({header, element(0x18538067, segmentBody)});
}
