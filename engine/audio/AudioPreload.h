#pragma once
// Decodes sound files on a worker thread and keeps them decoded while it lives, so that
// starting one of them later costs the main thread no decode. A sound started before
// the worker reached it is decoded by whoever asks first; the other waits for that decode.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class AudioBuffer;

class AudioPreload {
 public:
  // Asset ids or file paths, decoded in this order.
  explicit AudioPreload(const std::vector<std::string>& ids);
  ~AudioPreload();  // gives up the files not begun yet and waits for the one under way
  AudioPreload(const AudioPreload&) = delete;
  AudioPreload& operator=(const AudioPreload&) = delete;

  // Blocks until every file is decoded.
  void wait();

 private:
  void run();

  std::vector<std::string> files_;
  std::vector<std::shared_ptr<const AudioBuffer>> held_;  // the worker's until it is joined
  std::atomic<bool> stop_{false};
  std::thread worker_;
};
