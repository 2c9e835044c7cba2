/*
 * Runs a screen together with the overlay on top of it. Opening and closing only record a request,
 * which the next tryUpdate() carries out before updating, so neither call swaps an overlay in the
 * middle of its own update. Overlays are screens too, so updating and drawing recurse down a stack
 * of them.
 */
#include "engine/game/FlxState.h"

#include <SDL.h>

#include "engine/game/FlxG.h"
#include "engine/graphics/RenderStats.h"

void FlxState::openSubState(std::shared_ptr<FlxSubState> sub) {
  requestSubStateReset_ = true;
  requestedSubState_ = std::move(sub);
}

void FlxState::closeSubState() {
  requestSubStateReset_ = true;
  requestedSubState_ = nullptr;
}

void FlxState::resetSubState() {
  if (subState_) {
    // Detached before the callback, so subState() is already null while it runs; the local keeps
    // the overlay alive until destroy() returns.
    auto closing = std::move(subState_);
    subState_ = nullptr;
    if (closing->closeCallback) closing->closeCallback();
    closing->destroy();
  }
  subState_ = std::move(requestedSubState_);
  requestedSubState_ = nullptr;
  if (!subState_) return;
  subState_->parent_ = this;
  if (!subState_->created_) {
    subState_->created_ = true;
    subState_->create();
  }
  if (subState_->openCallback) subState_->openCallback();
}

void FlxState::tryUpdate(double elapsed) {
  if (requestSubStateReset_) {
    requestSubStateReset_ = false;
    resetSubState();
  }
  if (persistentUpdate || !subState_) update(elapsed);
  // Held: the overlay may close itself (and be destroyed) while it updates.
  if (auto sub = subState_) sub->tryUpdate(elapsed);
}

void FlxState::drawAll() {
  if (persistentDraw || !subState_) draw();
  if (auto sub = subState_) {
    // drawAll() runs once per camera; filling on one pass alone keeps a translucent bgColor from
    // being blended repeatedly.
    bool firstCamera = FlxG::cameras.drawing && FlxG::camera && FlxG::cameras.drawing == FlxG::camera.get();
    if (firstCamera && FlxColors::alpha(sub->bgColor) > 0 && FlxG::renderer) {
      SDL_SetRenderDrawBlendMode(FlxG::renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(FlxG::renderer, FlxColors::red(sub->bgColor), FlxColors::green(sub->bgColor),
                             FlxColors::blue(sub->bgColor), FlxColors::alpha(sub->bgColor));
      RenderStats::fillRect(FlxG::renderer, nullptr);
    }
    sub->drawAll();
  }
}

void FlxSubState::close() {
  if (parent_) parent_->closeSubState();
}
