#include "engine/game/FlxGame.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/input/FlxAction.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"

const char* const FlxGame::kDefaultSlot = "engine";

FlxGame::FlxGame(int gameWidth, int gameHeight, StateFactory initialState, double zoom, int updateFramerate,
                 int drawFramerate, bool skipSplash, bool startFullscreen)
    : initialState_(std::move(initialState)), zoom_(zoom) {
  FlxG::width = gameWidth;
  FlxG::height = gameHeight;
  FlxG::updateFramerate = updateFramerate;
  FlxG::drawFramerate = drawFramerate;
  FlxG::fixedTimestep = true;
  FlxG::game = this;
  FlxG::save.bind(kDefaultSlot);
  if (startFullscreen) FlxG::setFullscreen(true);
}

void FlxGame::clearScreenQueues() {
  TweenManager::global().clear();
  TimerManager::global().clear();
  FlxFlicker::clear();
}

FlxGame::~FlxGame() {
  // Nothing may call back into the screen once it is gone.
  clearScreenQueues();
  if (state_) state_->destroy();
  state_.reset();
  if (FlxG::game == this) FlxG::game = nullptr;
}

void FlxGame::start() {
  // Placed on the stage: the stage runs at the draw rate until a screen sets its own cap.
  if (auto* app = Application::current()) app->setFrameRate(FlxG::drawFramerate);
  FlxG::cameras.reset();
  state_ = initialState_ ? initialState_() : std::make_shared<FlxState>();
  state_->create();
}

void FlxGame::requestSwitch(std::shared_ptr<FlxState> next) { requested_ = std::move(next); }

void FlxGame::switchNow() {
  auto next = std::move(requested_);
  requested_ = nullptr;
  // The old screen's timers, tweens, flickers and sounds go with it; the music stays.
  clearScreenQueues();
  FlxG::sound.destroySounds(false);
  if (FlxG::sound.music) FlxG::sound.music->onComplete = nullptr;
  auto old = std::move(state_);
  if (old) old->destroy();
  old.reset();
  FlxG::cameras.reset();
  FlxG::keys.reset();
  FlxG::mouse.reset();
  GraphicCache::clearUnused();
  state_ = std::move(next);
  state_->create();
}

void FlxGame::step(double elapsed) {
  FlxG::elapsed = elapsed;
  FlxG::keys.update();
  FlxG::mouse.update();
  FlxG::gamepads.update();
  FlxInputFrame::advance();
  FlxG::sound.update(elapsed);
  TimerManager::global().update(elapsed);
  TweenManager::global().update(elapsed);
  if (state_) state_->tryUpdate(elapsed);
  FlxG::cameras.update(elapsed);
  ++updateCount_;
}

void FlxGame::frame(double realElapsed) {
  ++frameCount_;
  ticks_ += realElapsed * 1000.0;
  if (requested_) switchNow();
  if (focusPaused_) return;
  if (FlxG::fixedTimestep) {
    double stepTime = 1.0 / std::max(1, FlxG::updateFramerate);
    accumulator_ += realElapsed;
    // At most one fixed step a frame: a slow frame runs the game slower, never in bursts.
    if (accumulator_ >= stepTime - 1e-9) {
      accumulator_ = std::min(accumulator_ - stepTime, stepTime);
      if (accumulator_ < 0) accumulator_ = 0;
      step(stepTime);
    }
  } else {
    accumulator_ = 0;
    step(std::min(realElapsed, 0.1));
  }
}

void FlxGame::draw() {
  if (!state_) return;
  auto cams = FlxG::cameras.list;
  bool firstCamera = true;  // the application clears the target to black before drawing
  for (auto& camera : cams) {
    if (!camera || !camera->exists || !camera->visible) continue;
    FlxG::cameras.drawing = camera.get();
    camera->beginRender(firstCamera);
    firstCamera = false;
    state_->drawAll();
    camera->endRender();
  }
  FlxG::cameras.drawing = nullptr;
}

void FlxGame::onFocusLost() {
  if (!FlxG::autoPause) return;
  focusPaused_ = true;
  // Nothing updates while away: the loop only needs to notice the return.
  if (auto* app = Application::current()) app->setFrameRate(kFocusLostFramerate);
  FlxG::sound.pause();
  if (state_) state_->onFocusLost();
}

void FlxGame::onFocusGained() {
  if (!focusPaused_) return;
  focusPaused_ = false;
  if (auto* app = Application::current()) app->setFrameRate(FlxG::drawFramerate);
  FlxG::sound.resume();
  if (state_) state_->onFocus();
}
