#include "engine/audio/AudioBuffer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/LinearResampler.h"
#include "engine/core/Trace.h"

namespace {

using Decoded = std::shared_future<std::shared_ptr<const AudioBuffer>>;

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioBuffer>> kept;
  std::map<std::string, std::weak_ptr<const AudioBuffer>> shared;
  std::map<std::string, Decoded> decoding;  // begun by one thread; others wait for it

  // Under the lock.
  std::shared_ptr<const AudioBuffer> find(const std::string& path) {
    if (auto it = kept.find(path); it != kept.end()) return it->second;
    if (auto it = shared.find(path); it != shared.end()) return it->second.lock();
    return nullptr;
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

std::string vorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not Ogg Vorbis data";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    default: return "decoder error " + std::to_string(code);
  }
}

}  // namespace

int16_t AudioBuffer::quantize(float value) {
  return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 32767.0f / 32768) * 32768));
}

double AudioBuffer::lengthMilliseconds() const {
  return static_cast<double>(frames()) * 1000.0 / AudioDevice::kSampleRate;
}

namespace {

std::string minutes(double seconds) { return std::to_string(static_cast<int>(seconds / 60)) + " minutes"; }

// One Ogg Vorbis stream decoded to device-rate stereo, link by link: a chained file's links
// may differ in rate and channels. Every output frame is counted against the file's
// longest length and the game's decoded-sound budget before it is made.
class OggDecode {
 public:
  OggDecode(OggVorbis_File& vf, AudioBuffer& out, DecodedSoundBudget::Share& share)
      : vf_(vf), out_(out.samples), share_(share) {}

  bool run(std::string& error) {
    std::vector<int16_t> chunk;
    for (;;) {
      float** channels = nullptr;
      int link = 0;
      const long got = ov_read_float(&vf_, &channels, 4096, &link);
      if (got == OV_HOLE) continue;  // a gap in the stream; the rest still decodes
      if (got < 0) return fail(error, vorbisError(static_cast<int>(got)));
      if (got == 0) break;
      const vorbis_info* info = ov_info(&vf_, link);
      if (link != link_ || !resampler_) startLink(link, info);
      chunk.clear();
      const float* left = channels[0];
      const float* right = info && info->channels > 1 ? channels[1] : channels[0];
      for (long i = 0; i < got; ++i) {
        chunk.push_back(AudioBuffer::quantize(left[i]));
        chunk.push_back(AudioBuffer::quantize(right[i]));
      }
      if (!make(resampler_->mostOutFor(got), error)) return false;
      resampler_->push(chunk.data(), got, out_);
    }
    if (resampler_) resampler_->finish(out_);
    return true;
  }

 private:
  void startLink(int link, const vorbis_info* info) {
    if (resampler_) resampler_->finish(out_);
    link_ = link;
    resampler_.emplace(info && info->rate > 0 ? info->rate : AudioDevice::kSampleRate);
  }
  // Budget for `frames` more output frames.
  bool make(int64_t frames, std::string& error) {
    const int64_t total = static_cast<int64_t>(out_.size() / 2) + frames;
    if (static_cast<double>(total) > AudioBuffer::kLongestSeconds * AudioDevice::kSampleRate)
      return fail(error, "longer than " + minutes(AudioBuffer::kLongestSeconds));
    const auto bytes = static_cast<size_t>(total) * 2 * sizeof(int16_t);
    if (bytes > share_.bytes() && !share_.grow(bytes - share_.bytes()))
      return fail(error, "more decoded sound than the " + minutes(DecodedSoundBudget::kSeconds) +
                             " the game holds at once");
    return true;
  }
  static bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
  }

  OggVorbis_File& vf_;
  std::vector<int16_t>& out_;
  DecodedSoundBudget::Share& share_;
  std::optional<LinearResampler> resampler_;
  int link_ = -1;
};

}  // namespace

std::shared_ptr<AudioBuffer> AudioBuffer::decodeOgg(const std::string& path, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open file";
    return nullptr;
  }
  OggVorbis_File vf;
  const int opened = ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT);
  if (opened != 0) {
    std::fclose(file);  // ov_open does not take the file on failure
    error = vorbisError(opened);
    return nullptr;
  }
  // A length the headers claim past the longest is refused before anything is decoded;
  // a claim can lie, so the decode counts its frames too.
  const double claimed = ov_time_total(&vf, -1);
  if (claimed > kLongestSeconds) {
    ov_clear(&vf);
    error = "longer than " + minutes(kLongestSeconds);
    return nullptr;
  }
  // Opening a chained file leaves it at its last link: start from the first.
  if (ov_streams(&vf) > 1) ov_raw_seek(&vf, 0);
  auto buffer = std::make_shared<AudioBuffer>();
  if (claimed > 0 && claimed * AudioDevice::kSampleRate * 4 < static_cast<double>(DecodedSoundBudget::limit()))
    buffer->samples.reserve(static_cast<size_t>(claimed * AudioDevice::kSampleRate) * 2 + 2);
  const bool decoded = OggDecode(vf, *buffer, buffer->budget_).run(error);
  ov_clear(&vf);
  if (!decoded) return nullptr;
  return buffer;
}

// Decoded outside the lock, so a worker decoding a song never holds up another load.
std::shared_ptr<const AudioBuffer> AudioBuffer::load(const std::string& path) {
  Cache& c = cache();
  std::unique_lock<std::mutex> lock(c.mutex);
  if (auto found = c.find(path)) return found;
  if (auto it = c.decoding.find(path); it != c.decoding.end()) {
    Decoded pending = it->second;
    lock.unlock();
    return pending.get();
  }
  std::promise<std::shared_ptr<const AudioBuffer>> promise;
  c.decoding[path] = promise.get_future().share();
  lock.unlock();

  std::string error;
  std::shared_ptr<const AudioBuffer> buffer;
  try {
    buffer = decodeOgg(path, error);
  } catch (const std::exception& e) {  // no memory for a huge file: the waiters still get an answer
    error = e.what();
  }
  if (!buffer) {
    ZV_TRACE("cannot load sound \"" + path + "\": " + error);
    buffer = std::make_shared<AudioBuffer>();
  }
  lock.lock();
  if (static_cast<double>(buffer->frames()) <= kKeptSeconds * AudioDevice::kSampleRate)
    c.kept[path] = buffer;
  else
    c.shared[path] = buffer;
  c.decoding.erase(path);
  lock.unlock();
  promise.set_value(buffer);
  return buffer;
}

std::shared_ptr<const AudioBuffer> AudioBuffer::resident(const std::string& path) {
  Cache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.find(path);
}

void AudioBuffer::clearCache() {
  Cache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.kept.clear();
  c.shared.clear();
}
