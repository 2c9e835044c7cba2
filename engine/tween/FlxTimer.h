#pragma once
// Timers that call back after a time, a number of times (loops 0 = forever).
// reset() waits the given time again, or the previous time without one, even from the callback.
#include <functional>
#include <memory>
#include <vector>

class FlxObject;
class TimerManager;

class FlxTimer : public std::enable_shared_from_this<FlxTimer> {
 public:
  using Callback = std::function<void(FlxTimer&)>;

  static std::shared_ptr<FlxTimer> create();   // registered with the global manager
  FlxTimer& start(double time = 1, Callback onComplete = nullptr, int loops = 1);
  FlxTimer& reset(double newTime = -1);
  void cancel();

  double time = 0;
  int loops = 1;
  bool active = false;
  bool finished = false;
  int elapsedLoops() const { return elapsedLoops_; }
  int loopsLeft() const { return loops - elapsedLoops_; }
  double timeLeft() const { return time - elapsedTime_; }
  double progress() const { return time > 0 ? elapsedTime_ / time : 0; }
  Callback onComplete;

  void step(double elapsed);  // manager step
  bool registered() const { return manager_ != nullptr; }

 private:
  friend class TimerManager;
  double elapsedTime_ = 0;
  int elapsedLoops_ = 0;
  TimerManager* manager_ = nullptr;  // the manager stepping it, null when not registered
};

class TimerManager {
 public:
  static TimerManager& global();
  void add(std::shared_ptr<FlxTimer> timer);
  void remove(FlxTimer* timer);
  void update(double elapsed);
  void clear();
  bool active = true;
  size_t size() const { return timers_.size(); }

 private:
  std::vector<std::shared_ptr<FlxTimer>> timers_;  // removals during update wait until its end
  bool updating_ = false;
  void prune();
};

// Blinks an object's visibility for a while, then leaves it at endVisibility.
class FlxFlicker {
 public:
  static void flicker(std::shared_ptr<FlxObject> object, double duration = 1, double interval = 0.04,
                      bool endVisibility = true, bool forceRestart = true,
                      std::function<void()> onComplete = nullptr);
  static bool isFlickering(const FlxObject* object);
  static void stopFlickering(const FlxObject* object);
  static void clear();
};
