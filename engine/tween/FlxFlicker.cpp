/*
 * Blinks an object by toggling its visible flag from a repeating FlxTimer, with one table entry
 * per object. The table and the timer hold only a weak reference to the object, so a flicker
 * doesn't keep it alive. Stale entries are pruned before a lookup decides whether an object is
 * flickering.
 */
#include <cmath>
#include <map>

#include "engine/display/FlxObject.h"
#include "engine/tween/FlxTimer.h"

namespace {

struct Flicker {
  std::weak_ptr<FlxObject> object;
  std::shared_ptr<FlxTimer> timer;
};

// Keyed by address; entries whose object died or whose timer was cleared are dropped on access.
std::map<const FlxObject*, Flicker>& flickers() {
  static std::map<const FlxObject*, Flicker> table;
  return table;
}

void prune() {
  std::erase_if(flickers(), [](const auto& entry) {
    const Flicker& flicker = entry.second;
    return flicker.object.expired() || !flicker.timer->registered() || flicker.timer->finished;
  });
}

// The small addend keeps rounding from losing a tick: 0.3 / 0.1 comes out just under 3 and still
// gives 3. At least one tick is returned, because FlxTimer takes 0 loops as forever.
int tickCount(double duration, double interval) {
  if (interval <= 0) return 1;
  const int ticks = static_cast<int>(std::floor(duration / interval + 1e-9));
  return ticks > 0 ? ticks : 1;
}

}  // namespace

void FlxFlicker::flicker(std::shared_ptr<FlxObject> object, double duration, double interval, bool endVisibility,
                         bool forceRestart, std::function<void()> onComplete) {
  if (!object) return;
  prune();
  const FlxObject* key = object.get();
  if (flickers().count(key)) {
    if (!forceRestart) return;
    // Stopping shows the object again, so the new run starts from visible; the old run's
    // onComplete isn't called.
    stopFlickering(key);
  }
  std::weak_ptr<FlxObject> weak = object;
  auto timer = std::make_shared<FlxTimer>();
  timer->start(interval, [key, weak, endVisibility, onComplete](FlxTimer& self) {
    auto target = weak.lock();
    if (!target || target->isDestroyed()) {
      self.cancel();
      return;
    }
    target->visible = !target->visible;
    // FlxTimer sets finished before the last callback, so the final tick gets past this line and
    // endVisibility overrides its toggle.
    if (!self.finished) return;
    target->visible = endVisibility;
    // Erased before onComplete, so that callback can start a new flicker on the same object
    // without its entry being removed afterwards.
    flickers().erase(key);
    if (onComplete) onComplete();
  }, tickCount(duration, interval));
  flickers()[key] = {weak, timer};
}

bool FlxFlicker::isFlickering(const FlxObject* object) {
  prune();
  return flickers().count(object) > 0;
}

// A stopped flicker leaves the object shown.
void FlxFlicker::stopFlickering(const FlxObject* object) {
  auto it = flickers().find(object);
  if (it == flickers().end()) return;
  it->second.timer->cancel();
  if (auto target = it->second.object.lock()) target->visible = true;
  flickers().erase(it);
}

void FlxFlicker::clear() {
  for (auto& [key, flicker] : flickers()) flicker.timer->cancel();
  flickers().clear();
}
