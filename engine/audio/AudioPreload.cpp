#include "engine/audio/AudioPreload.h"

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/FlxSound.h"

AudioPreload::AudioPreload(const std::vector<std::string>& ids) {
  // Asset lookups stay on the caller's thread; the worker only decodes files.
  for (const auto& id : ids) files_.push_back(FlxSound::fileFor(id));
  worker_ = std::thread([this] { run(); });
}

AudioPreload::~AudioPreload() {
  stop_ = true;
  wait();
}

void AudioPreload::wait() {
  if (worker_.joinable()) worker_.join();
}

void AudioPreload::run() {
  for (const auto& file : files_) {
    if (stop_) return;
    held_.push_back(AudioBuffer::load(file));
  }
}
