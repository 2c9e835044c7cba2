/*
 * Keeps a list of listeners for each event name and calls them in the order they were added.
 */
#include "engine/video/VideoPlayer.h"

void VideoPlayer::addEventListener(const std::string& event, std::function<void()> listener) {
  listeners_[event].push_back(std::move(listener));
}

void VideoPlayer::dispatch(const std::string& event) {
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return;
  const auto listeners = it->second;  // a listener may add others
  for (const auto& listener : listeners) listener();
}
