/*
 * Builds a complete WebM file in memory from encoded VP8 frames. The entry point writes the EBML
 * head, the segment head and a reserved gap, then the info, the track, the clusters and the cues,
 * in that order. Each helper renders its element first and only then takes its position, because
 * positions exist only once the bytes are written. At the end the gap receives the seek head, and
 * the segment head is rewritten with its real size. All of it shares one output buffer and one
 * segment, which owns the info, track and cue elements.
 */
#include "video/WebmWriter.h"

#include <ebml/EbmlHead.h>
#include <ebml/EbmlSubHead.h>
#include <ebml/EbmlVoid.h>
#include <ebml/MemIOCallback.h>
#include <matroska/KaxBlock.h>
#include <matroska/KaxCluster.h>
#include <matroska/KaxCues.h>
#include <matroska/KaxCuesData.h>
#include <matroska/KaxInfo.h>
#include <matroska/KaxInfoData.h>
#include <matroska/KaxSeekHead.h>
#include <matroska/KaxSegment.h>
#include <matroska/KaxSemantic.h>
#include <matroska/KaxTrackEntryData.h>
#include <matroska/KaxTrackVideo.h>
#include <matroska/KaxTracks.h>
#include <matroska/KaxVersion.h>

#include <stdexcept>
#include <string>

using namespace libebml;
using namespace libmatroska;

namespace {

constexpr uint64_t kNsPerMs = 1000000;  // the timestamp scale: whole milliseconds
constexpr uint64_t kTrackNumber = 1;
// A block's time is a signed 16-bit offset from its cluster's.
constexpr uint64_t kMaxClusterSpanMs = 30000;
// The gap is reserved before the positions of the indexed elements are known, so the finished seek
// head has to fit into it.
constexpr uint64_t kSeekHeadSpace = 128;  // three entries fit in about 60 bytes

// Whole milliseconds, as the cutscene's timing has always been.
uint64_t frameTimeMs(size_t index, int fps) { return static_cast<uint64_t>(index) * 1000 / static_cast<uint64_t>(fps); }

void writeEbmlHead(IOCallback& out) {
  EbmlHead head;
  GetChild<EDocType>(head).SetValue("webm");
  // Version 2 is the first one that has SimpleBlock, which the clusters use.
  GetChild<EDocTypeVersion>(head).SetValue(2);
  GetChild<EDocTypeReadVersion>(head).SetValue(2);
  head.Render(out, true);
}

void writeInfo(IOCallback& out, KaxSegment& segment, KaxSeekHead& seekHead, double durationMs) {
  KaxInfo& info = GetChild<KaxInfo>(segment);
  GetChild<KaxTimecodeScale>(info).SetValue(kNsPerMs);
  KaxDuration& duration = GetChild<KaxDuration>(info);
  duration.SetPrecision(EbmlFloat::FLOAT_64);
  // The duration is a float counted in units of the timestamp scale, so here in milliseconds.
  duration.SetValue(durationMs);
  GetChild<KaxMuxingApp>(info).SetValueUTF8("libmatroska " + KaxCodeVersion);
  GetChild<KaxWritingApp>(info).SetValueUTF8("zv_content");
  info.Render(out);
  seekHead.IndexThis(info, segment);
}

KaxTrackEntry& writeVideoTrack(IOCallback& out, KaxSegment& segment, KaxSeekHead& seekHead, int width, int height) {
  KaxTracks& tracks = GetChild<KaxTracks>(segment);
  KaxTrackEntry& track = GetChild<KaxTrackEntry>(tracks);
  // The scale has to match the one in the info element, or block times would be converted with
  // another unit.
  track.SetGlobalTimecodeScale(kNsPerMs);
  GetChild<KaxTrackNumber>(track).SetValue(kTrackNumber);
  GetChild<KaxTrackUID>(track).SetValue(1);
  GetChild<KaxTrackType>(track).SetValue(MATROSKA_TRACK_TYPE_VIDEO);
  GetChild<KaxCodecID>(track).SetValue("V_VP8");
  KaxTrackVideo& video = GetChild<KaxTrackVideo>(track);
  GetChild<KaxVideoPixelWidth>(video).SetValue(static_cast<uint64_t>(width));
  GetChild<KaxVideoPixelHeight>(video).SetValue(static_cast<uint64_t>(height));
  tracks.Render(out);
  seekHead.IndexThis(tracks, segment);
  // The reference stays valid as long as the segment, which owns the tracks element and through it
  // this entry.
  return track;
}

void addCuePoint(KaxCues& cues, uint64_t timeMs, uint64_t clusterPosition) {
  KaxCuePoint& point = AddNewChild<KaxCuePoint>(cues);
  GetChild<KaxCueTime>(point).SetValue(timeMs);
  KaxCueTrackPositions& positions = GetChild<KaxCueTrackPositions>(point);
  GetChild<KaxCueTrack>(positions).SetValue(kTrackNumber);
  GetChild<KaxCueClusterPosition>(positions).SetValue(clusterPosition);
}

// One cluster from frames[first], a key frame, up to the next key frame; returns the index
// after its last frame. Each cluster gets a cue point, so a reader can seek to it.
size_t writeCluster(IOCallback& out, KaxSegment& segment, const KaxTrackEntry& track, KaxCues& cues,
                    const std::vector<EncodedFrame>& frames, size_t first, int fps) {
  const uint64_t startMs = frameTimeMs(first, fps);
  KaxCluster cluster;
  // Positions are stored relative to the segment's data, so the cluster must know its parent.
  cluster.SetParent(segment);
  cluster.InitTimecode(startMs, kNsPerMs);
  size_t end = first;
  // The first frame is taken without a test, so every call moves forward and the caller's loop
  // ends. At 10 fps with no later key frame, frames 0 to 299 go into one cluster; frame 300 lies
  // 30000 ms after the start and begins the next.
  do {
    const EncodedFrame& frame = frames[end];
    KaxSimpleBlock& block = AddNewChild<KaxSimpleBlock>(cluster);
    // A block stores its time relative to this cluster: at 30 fps, frame 5 (166 ms) in a cluster
    // that starts at frame 3 (100 ms) gets the offset 66.
    block.SetParent(cluster);
    // The block owns the buffer object; the bytes are copied into it.
    auto* data = new DataBuffer(const_cast<binary*>(frame.data.data()), static_cast<uint32>(frame.data.size()),
                                nullptr, true);
    // Its result tells whether the block takes more frames: never, unlaced.
    block.AddFrame(track, frameTimeMs(end, fps) * kNsPerMs, *data, LACING_NONE);
    block.SetKeyframe(frame.key);
    ++end;
  } while (end < frames.size() && !frames[end].key && frameTimeMs(end, fps) - startMs < kMaxClusterSpanMs);
  cluster.Render(out, cues);
  // Must follow the render, which gives the cluster its position.
  addCuePoint(cues, startMs, segment.GetRelativePosition(cluster));
  return end;
}

}  // namespace

std::vector<uint8_t> muxWebm(const std::vector<EncodedFrame>& frames, int width, int height, int fps) {
  if (frames.empty() || !frames.front().key) throw std::invalid_argument("a video must start with a key frame");
  // Checked before any time is computed, since the frame times and the duration divide by fps.
  if (fps <= 0) throw std::invalid_argument("a video needs a positive frame rate");
  MemIOCallback out;
  writeEbmlHead(out);
  KaxSegment segment;
  segment.WriteHead(out, 8);  // its size is known only at the end
  // Taken after the head, because a segment's size counts its content and not its own ID and size
  // field.
  const uint64_t segmentDataStart = out.getFilePointer();
  EbmlVoid seekHeadSpace;
  seekHeadSpace.SetSize(kSeekHeadSpace);
  seekHeadSpace.Render(out);
  KaxSeekHead seekHead;

  // Divided as a double, so the length is not cut to whole milliseconds: 10 frames at 30 fps last
  // 333.33 ms.
  writeInfo(out, segment, seekHead, static_cast<double>(frames.size()) * 1000 / fps);
  const KaxTrackEntry& track = writeVideoTrack(out, segment, seekHead, width, height);
  KaxCues& cues = GetChild<KaxCues>(segment);
  cues.SetGlobalTimecodeScale(kNsPerMs);
  for (size_t next = 0; next < frames.size();) next = writeCluster(out, segment, track, cues, frames, next, fps);
  cues.Render(out);
  seekHead.IndexThis(cues, segment);

  seekHeadSpace.ReplaceWith(seekHead, out);
  // The eight bytes reserved for the size stay that long, so writing the real value moves nothing
  // behind them.
  if (!segment.ForceSize(out.getFilePointer() - segmentDataStart)) throw std::runtime_error("WebM segment too large");
  segment.OverwriteHead(out);
  const binary* bytes = out.GetDataBuffer();
  // Copied out because the buffer belongs to the callback object, which dies on return.
  return {bytes, bytes + out.GetDataBufferSize()};
}
