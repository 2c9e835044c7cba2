/*
 * Moves object properties, or a number passed to a setter, from a start to an end value over time.
 * The factories register each tween with the global TweenManager, whose update() calls step(): it
 * waits out the delay, runs begin() once, then advance() computes the eased scale and apply()
 * writes the values. Cancelling only marks a tween; the manager drops done tweens at the end of an
 * update. Tweens added during an update wait in pending_, so the list being walked doesn't grow.
 */
#include "engine/tween/FlxTween.h"

#include <algorithm>

#include "engine/core/Error.h"

namespace {
// Step sums such as 12 × 1/60 land a hair below 0.2; such a tween still ends on that step.
constexpr double EPSILON = 1e-9;
}  // namespace

std::shared_ptr<FlxTween> FlxTween::tween(std::shared_ptr<FlxBasic> target, const Properties& values,
                                          double duration, TweenOptions options) {
  if (!target) throw EngineError("FlxTween.tween: cannot tween the properties of a null object");
  auto tween = std::make_shared<FlxTween>();
  for (const auto& [name, end] : values) {
    double probe = 0;
    // Reading the property here serves to reject unknown names at once; begin() reads the start
    // value again after the delay.
    if (!target->getProperty(name, probe))
      throw EngineError("FlxTween.tween: the object has no numeric property \"" + name + "\"");
    tween->tracks_.push_back({name, probe, end});
  }
  tween->object = target;
  tween->hasObject_ = true;
  tween->duration = duration;
  tween->delayLeft_ = options.startDelay;
  tween->backward_ = options.type == FlxTweenType::BACKWARD;
  // Moved only after startDelay and type have been read from it.
  tween->options_ = std::move(options);
  TweenManager::global().add(tween);
  return tween;
}

std::shared_ptr<FlxTween> FlxTween::num(double from, double to, double duration, TweenOptions options,
                                        std::function<void(double)> setter) {
  auto tween = std::make_shared<FlxTween>();
  tween->numFrom_ = from;
  tween->numTo_ = to;
  tween->setter_ = std::move(setter);
  tween->duration = duration;
  tween->delayLeft_ = options.startDelay;
  tween->backward_ = options.type == FlxTweenType::BACKWARD;
  tween->options_ = std::move(options);
  TweenManager::global().add(tween);
  return tween;
}

void FlxTween::cancelTweensOf(const FlxBasic* target) { TweenManager::global().cancelTweensOf(target); }

// Ends the tween without onComplete. The list entry stays until the manager's next cleanup, so
// this can be called from a callback during update().
void FlxTween::cancel() {
  cancelled_ = true;
  active = false;
}

bool FlxTween::targetGone() const {
  // A number tween has no object, and its empty weak pointer would otherwise look like a dead
  // target.
  if (!hasObject_) return false;
  auto target = object.lock();
  return !target || target->isDestroyed();
}

bool FlxTween::step(double elapsed) {
  if (isDone()) return false;
  // A paused tween stays in the manager, and neither its delay nor its time runs on.
  if (!active) return true;
  if (targetGone()) {
    cancel();  // the object went away: stop without completing
    return false;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= elapsed;
    if (delayLeft_ > EPSILON) return true;
    // The part of the step beyond the delay counts as tween time: with 0.5 left and a step of 0.6,
    // about 0.1 goes on to advance().
    elapsed = std::max(0.0, -delayLeft_);
    delayLeft_ = 0;
    if (!started_) begin();
    // A delay that ends exactly on this step starts the tween; its first update is the next step.
    if (elapsed <= EPSILON && duration > 0) return true;
  } else if (!started_) {
    begin();
  }
  advance(elapsed);
  return !isDone();
}

// Runs once per tween, not once per cycle, so loops reuse the same start values and onStart isn't
// repeated.
void FlxTween::begin() {
  started_ = true;
  if (auto target = object.lock()) {
    for (auto& track : tracks_) target->getProperty(track.property, track.start);
  }
  if (options_.onStart) options_.onStart(*this);
}

void FlxTween::advance(double elapsed) {
  elapsed_ += elapsed;
  // With a duration of 0 this is true on the first step, which also avoids the division by zero
  // below.
  const bool cycleDone = elapsed_ >= duration - EPSILON;
  percent_ = cycleDone ? 1.0 : elapsed_ / duration;
  // Running backward mirrors the time before easing: at 25% of a linear tween from 0 to 100, t is
  // 0.75 and the value 75.
  const double t = backward_ ? 1.0 - percent_ : percent_;
  scale_ = options_.ease ? options_.ease(t) : t;
  apply();
  if (options_.onUpdate) options_.onUpdate(*this);
  // The setter or onUpdate may have cancelled the tween; then the cycle must not complete.
  if (cycleDone && !isDone()) endCycle();
}

void FlxTween::apply() {
  if (setter_) {
    setter_(numFrom_ + (numTo_ - numFrom_) * scale_);
    return;
  }
  auto target = object.lock();
  if (!target) return;
  for (const auto& track : tracks_) target->setProperty(track.property, track.start + (track.end - track.start) * scale_);
}

// Looping types start over and call onComplete after each cycle; the others finish here. Resetting
// elapsed_ to 0 drops any time past the end of the cycle.
void FlxTween::endCycle() {
  switch (options_.type) {
    case FlxTweenType::LOOPING:
    case FlxTweenType::PINGPONG:
      if (options_.type == FlxTweenType::PINGPONG) backward_ = !backward_;
      elapsed_ = 0;
      delayLeft_ = options_.loopDelay;
      break;
    default:
      finished = true;
      active = false;
      break;
  }
  if (options_.onComplete) options_.onComplete(*this);
}

TweenManager& TweenManager::global() {
  static TweenManager manager;
  return manager;
}

void TweenManager::add(std::shared_ptr<FlxTween> tween) {
  if (!tween) return;
  (updating_ ? pending_ : tweens_).push_back(std::move(tween));
}

void TweenManager::update(double elapsed) {
  if (!active) return;
  struct Guard {  // a throwing callback must not leave the manager stuck in "updating"
    bool& flag;
    ~Guard() { flag = false; }
  } guard{updating_};
  updating_ = true;
  const unsigned generation = generation_;
  // Index loop: a callback may clear() the list; added tweens wait in pending_.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // This copy keeps the tween alive while its own callback clears the list.
    auto tween = tweens_[i];
    tween->step(elapsed);
    if (generation != generation_) break;
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& tween) { return tween->isDone(); });
  for (auto& tween : pending_) {
    if (!tween->isDone()) tweens_.push_back(std::move(tween));
  }
  pending_.clear();
}

void TweenManager::clear() {
  // Marking them cancelled matters for tweens still referenced elsewhere, and stops one that is in
  // the middle of its step from completing.
  for (auto& tween : tweens_) tween->cancel();
  for (auto& tween : pending_) tween->cancel();
  tweens_.clear();
  pending_.clear();
  ++generation_;
}

void TweenManager::cancelTweensOf(const FlxBasic* target) {
  // Number tweens have no object, so a null target would match and cancel all of them.
  if (!target) return;
  auto cancelIfOf = [target](const std::shared_ptr<FlxTween>& tween) {
    if (tween->object.lock().get() == target) tween->cancel();
  };
  std::for_each(tweens_.begin(), tweens_.end(), cancelIfOf);
  std::for_each(pending_.begin(), pending_.end(), cancelIfOf);
}
