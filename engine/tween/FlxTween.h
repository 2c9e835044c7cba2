#pragma once
// Property tweens. Start values are read when the tween starts, which is after its delay.
// Two tweens of one property run side by side. Tweens advance on the engine's tween
// manager whatever the screen's persistentUpdate says, and die with the screen.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/FlxBasic.h"
#include "engine/tween/FlxEase.h"

class FlxTween;
using TweenCallback = std::function<void(FlxTween&)>;

enum class FlxTweenType { ONESHOT, PERSIST, LOOPING, PINGPONG, BACKWARD };

struct TweenOptions {
  EaseFunction ease;              // linear when empty
  double startDelay = 0;
  double loopDelay = 0;
  FlxTweenType type = FlxTweenType::ONESHOT;
  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onComplete;
};

class FlxTween : public std::enable_shared_from_this<FlxTween> {
 public:
  using Properties = std::vector<std::pair<std::string, double>>;

  // Tweens named properties of an object (FlxBasic::getProperty/setProperty).
  static std::shared_ptr<FlxTween> tween(std::shared_ptr<FlxBasic> object, const Properties& values,
                                         double duration = 1, TweenOptions options = {});
  // Tweens a number through a setter.
  static std::shared_ptr<FlxTween> num(double from, double to, double duration, TweenOptions options,
                                       std::function<void(double)> setter);
  // Cancels every tween of the object.
  static void cancelTweensOf(const FlxBasic* object);

  double duration = 1;
  bool active = true;
  bool finished = false;
  double percent() const { return percent_; }
  double scale() const { return scale_; }  // eased progress
  void cancel();
  std::weak_ptr<FlxBasic> object;

  // Manager step; returns false once the tween is done.
  bool step(double elapsed);
  bool isDone() const { return finished || cancelled_; }

 private:
  struct Track {
    std::string property;
    double start = 0, end = 0;
  };
  TweenOptions options_;
  std::vector<Track> tracks_;
  std::function<void(double)> setter_;
  double numFrom_ = 0, numTo_ = 0;
  double delayLeft_ = 0;
  double elapsed_ = 0;
  double percent_ = 0, scale_ = 0;
  bool started_ = false;
  bool cancelled_ = false;
  bool backward_ = false;
  bool hasObject_ = false;
  bool targetGone() const;
  void begin();
  void apply();
  void advance(double elapsed);
  void endCycle();
};

// The engine's tween manager (cleared at each screen switch).
class TweenManager {
 public:
  static TweenManager& global();
  void add(std::shared_ptr<FlxTween> tween);
  void update(double elapsed);
  void clear();
  void cancelTweensOf(const FlxBasic* object);
  bool active = true;
  size_t size() const { return tweens_.size() + pending_.size(); }

 private:
  std::vector<std::shared_ptr<FlxTween>> tweens_;
  std::vector<std::shared_ptr<FlxTween>> pending_;  // added during update; stepped from the next one
  bool updating_ = false;
  unsigned generation_ = 0;  // bumped by clear() so an update in progress stops
};
