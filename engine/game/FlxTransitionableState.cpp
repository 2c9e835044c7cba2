/*
 * Covers a screen as it is entered and again before it is left. create() opens an in-transition
 * overlay, which closes itself when done. On the way out switchTo() answers false and opens the
 * out-transition, whose callback repeats the request; this time switchTo() lets it through.
 */
#include "engine/game/FlxTransitionableState.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/game/FlxG.h"
#include "engine/graphics/RenderStats.h"

std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransIn;
std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

Transition::Transition(const TransitionData& data, bool in, std::function<void()> finished)
    : data_(data), in_(in), finished_(std::move(finished)) {}

void Transition::update(double elapsed) {
  if (done_) return;
  // A duration of 0.5 and a step of 0.1 add 0.2; a duration of zero or less finishes on the first
  // update instead of dividing by it.
  progress_ = data_.duration > 0 ? std::min(1.0, progress_ + elapsed / data_.duration) : 1.0;
  if (progress_ >= 1.0) {
    done_ = true;
    auto finished = finished_;
    // An out-transition covers its screen until the switch: closing it would hand the
    // leaving screen an overlay close (a paused song resuming its music on the way out).
    if (in_) close();
    if (finished) finished();
  }
}

void Transition::draw() {
  // Drawn once, on the top camera, in logical pixels.
  if (!FlxG::renderer || FlxG::cameras.list.empty() || FlxG::cameras.drawing != FlxG::cameras.list.back().get())
    return;
  if (data_.type == "none") return;
  FlxRect r = data_.region;
  if (r.width <= 0 || r.height <= 0) r = {0, 0, double(FlxG::width), double(FlxG::height)};
  // In: the cover leaves along the direction; out: it arrives along it.
  double shift = in_ ? progress_ : progress_ - 1.0;
  // With direction x 1, width 1280 and progress 0.25, an out cover has shift -0.75 and sits 960
  // pixels to the left, reaching its place at 1; an in cover has moved 320 to the right.
  double dx = data_.direction.x * r.width * shift, dy = data_.direction.y * r.height * shift;
  Uint8 alpha = 255;
  // Without a direction the cover stays in place and fades; with one it stays opaque.
  if (data_.direction.x == 0 && data_.direction.y == 0)
    alpha = static_cast<Uint8>(std::lround(255 * (in_ ? 1.0 - progress_ : progress_)));
  SDL_SetRenderDrawBlendMode(FlxG::renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(FlxG::renderer, FlxColors::red(data_.color), FlxColors::green(data_.color),
                         FlxColors::blue(data_.color), alpha);
  SDL_FRect rect{float(r.x + dx), float(r.y + dy), float(r.width), float(r.height)};
  RenderStats::fillRect(FlxG::renderer, &rect);
}

FlxTransitionableState::FlxTransitionableState(std::shared_ptr<TransitionData> in,
                                               std::shared_ptr<TransitionData> out)
    : transIn(in ? in : defaultTransIn), transOut(out ? out : defaultTransOut) {}

void FlxTransitionableState::create() {
  FlxState::create();
  transitionIn();
}

void FlxTransitionableState::transitionIn() {
  if (skipNextTransIn) {
    // Static, so the first screen to get here uses it up and later ones play theirs.
    skipNextTransIn = false;
    return;
  }
  if (!transIn || transIn->type == "none") return;
  openSubState(std::make_shared<Transition>(*transIn, true, nullptr));
}

bool FlxTransitionableState::switchTo(const std::shared_ptr<FlxState>& next) {
  if (transOutFinished_) return true;
  if (transitioningOut_) {
    pendingTarget_ = next;  // the newest target wins; the transition goes on
    return false;
  }
  if (skipNextTransOut || !transOut || transOut->type == "none") {
    skipNextTransOut = false;
    return true;
  }
  transitioningOut_ = true;
  pendingTarget_ = next;
  openSubState(std::make_shared<Transition>(*transOut, false, [this] {
    // Both flags change before the request, because switchState() calls switchTo() again at once
    // and would otherwise just store the target and return false.
    transitioningOut_ = false;
    transOutFinished_ = true;
    FlxG::switchState(pendingTarget_);
  }));
  return false;
}
