/*
 * Hands out closures that each fire one stored id, and runs the final callback when none remain.
 * The closures hold a bare pointer to this object, so it must outlive them.
 */
#include "menus/MultiCallback.h"

#include "engine/core/Trace.h"

std::function<void()> MultiCallback::add(const std::string& id) {
  // The count keeps equal ids apart: adding "a" twice stores "0:a" and "1:a".
  const std::string stored = std::to_string(length_) + ":" + id;
  ++length_;
  ++numRemaining_;
  unfired_[stored] = true;
  return [this, stored] { fire(stored); };
}

void MultiCallback::fire(const std::string& id) {
  if (!unfired_.erase(id)) {
    log("already fired " + id);
    return;
  }
  fired_.push_back(id);
  --numRemaining_;
  log("fired " + id + ", " + std::to_string(numRemaining_) + " remaining");
  if (numRemaining_ == 0) {
    log("all callbacks fired");
    if (callback_) callback_();
  }
}

std::vector<std::string> MultiCallback::getUnfired() const {
  std::vector<std::string> ids;
  for (const auto& entry : unfired_) ids.push_back(entry.first);
  return ids;
}

void MultiCallback::log(const std::string& message) const {
  if (logId_) ZV_TRACE(*logId_ + ": " + message);
}
