#include "engine/tween/FlxTimer.h"

#include <algorithm>

namespace {
// Step sums such as 60 × 1/60 land a hair below 1; such a timer still fires on that step.
constexpr double EPSILON = 1e-9;
}  // namespace

std::shared_ptr<FlxTimer> FlxTimer::create() {
  auto timer = std::make_shared<FlxTimer>();
  TimerManager::global().add(timer);
  return timer;
}

FlxTimer& FlxTimer::start(double newTime, Callback callback, int loopCount) {
  onComplete = std::move(callback);
  loops = loopCount;
  return reset(newTime < 0 ? 0 : newTime);
}

FlxTimer& FlxTimer::reset(double newTime) {
  if (newTime >= 0) time = newTime;
  elapsedTime_ = 0;
  elapsedLoops_ = 0;
  finished = false;
  active = true;
  // A timer that finished or was cancelled left its manager; restarting it comes back.
  if (!manager_) {
    if (auto self = weak_from_this().lock()) TimerManager::global().add(self);
  }
  return *this;
}

void FlxTimer::cancel() {
  if (manager_) manager_->remove(this);
}

void FlxTimer::step(double elapsed) {
  if (finished || !active) return;
  elapsedTime_ += elapsed;
  const TimerManager* owner = manager_;
  while (!finished && active && (time <= 0 || elapsedTime_ + EPSILON >= time)) {
    elapsedTime_ = time > 0 ? elapsedTime_ - time : 0;
    ++elapsedLoops_;
    if (loops > 0 && elapsedLoops_ >= loops) finished = true;
    // A copy: the callback may start the timer again with another callback.
    Callback callback = onComplete;
    if (callback) callback(*this);
    if (time <= 0) break;                   // a zero-length timer fires once per update
    if (owner && manager_ != owner) break;  // cancelled or cleared by the callback
  }
}

TimerManager& TimerManager::global() {
  static TimerManager manager;
  return manager;
}

void TimerManager::add(std::shared_ptr<FlxTimer> timer) {
  if (!timer || timer->manager_ == this) return;
  if (timer->manager_) timer->manager_->remove(timer.get());
  timer->manager_ = this;
  // Removed earlier in this update and still listed: keep the one entry.
  if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(std::move(timer));
}

void TimerManager::remove(FlxTimer* timer) {
  if (!timer || timer->manager_ != this) return;
  timer->manager_ = nullptr;
  if (!updating_) prune();
}

void TimerManager::update(double elapsed) {
  if (!active) return;
  struct Guard {  // a throwing callback must not leave the manager stuck in "updating"
    bool& flag;
    ~Guard() { flag = false; }
  } guard{updating_};
  updating_ = true;
  // Timers started by a callback wait for the next update; clear() empties the list.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count && i < timers_.size(); ++i) {
    auto timer = timers_[i];
    if (timer->manager_ == this) timer->step(elapsed);
  }
  updating_ = false;
  prune();
}

void TimerManager::prune() {
  std::erase_if(timers_, [this](const std::shared_ptr<FlxTimer>& timer) {
    if (timer->manager_ == this && !timer->finished) return false;
    if (timer->manager_ == this) timer->manager_ = nullptr;
    return true;
  });
}

void TimerManager::clear() {
  for (auto& timer : timers_) {
    if (timer->manager_ == this) timer->manager_ = nullptr;
  }
  timers_.clear();
}
