#include "engine/audio/AudioBuffer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <mutex>

#include "engine/audio/AudioDevice.h"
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

// Linear interpolation is enough for the odd asset that is not at the device rate.
std::vector<int16_t> resample(const std::vector<int16_t>& in, long fromRate) {
  const int64_t inFrames = static_cast<int64_t>(in.size() / 2);
  if (inFrames == 0) return {};
  const double step = static_cast<double>(fromRate) / AudioDevice::kSampleRate;
  const auto outFrames = static_cast<int64_t>(static_cast<double>(inFrames) / step);
  std::vector<int16_t> out(static_cast<size_t>(outFrames) * 2);
  for (int64_t i = 0; i < outFrames; ++i) {
    const double src = static_cast<double>(i) * step;
    const auto a = static_cast<int64_t>(src);
    const int64_t b = a + 1 < inFrames ? a + 1 : a;
    const auto t = static_cast<float>(src - static_cast<double>(a));
    for (int c = 0; c < 2; ++c)
      out[i * 2 + c] = static_cast<int16_t>(std::lround(in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t));
  }
  return out;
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
  const vorbis_info* info = ov_info(&vf, -1);
  const long rate = info && info->rate > 0 ? info->rate : AudioDevice::kSampleRate;
  // The length is the file's own (frames over its rate); the rate is bounded too, since
  // the decoded frames are held before they are resampled.
  const long heldRate = std::min<long>(rate, 4L * AudioDevice::kSampleRate);
  const auto longestFrames = static_cast<int64_t>(kLongestSeconds * static_cast<double>(heldRate));
  std::vector<int16_t> pcm;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0) pcm.reserve(static_cast<size_t>(std::min<int64_t>(total, longestFrames)) * 2);
  int section = 0;
  for (;;) {
    float** channels = nullptr;
    const long got = ov_read_float(&vf, &channels, 4096, &section);
    if (got == OV_HOLE) continue;  // a gap in the stream; the rest still decodes
    if (got < 0) {
      ov_clear(&vf);
      error = vorbisError(static_cast<int>(got));
      return nullptr;
    }
    if (got == 0) break;
    if (static_cast<int64_t>(pcm.size() / 2) + got > longestFrames) {
      ov_clear(&vf);
      error = "longer than " + std::to_string(static_cast<int>(kLongestSeconds / 60)) + " minutes";
      return nullptr;
    }
    const vorbis_info* now = ov_info(&vf, section);
    const float* left = channels[0];
    const float* right = now && now->channels > 1 ? channels[1] : channels[0];
    for (long i = 0; i < got; ++i) {
      pcm.push_back(quantize(left[i]));
      pcm.push_back(quantize(right[i]));
    }
  }
  ov_clear(&vf);
  auto buffer = std::make_shared<AudioBuffer>();
  buffer->samples = rate == AudioDevice::kSampleRate ? std::move(pcm) : resample(pcm, rate);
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
