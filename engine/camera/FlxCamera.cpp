/*
 * Moves a view after its target, steps its fade and flash, and paints its background and overlays
 * through the SDL renderer. update() changes scroll and effect alphas; beginRender() sets the clip
 * and background, objects are drawn, and endRender() lays the effects on top and lifts the clip.
 * CameraFrontEnd keeps the list of cameras, the default ones and FlxG::camera in step with each
 * other.
 */
#include "engine/camera/FlxCamera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/display/FlxObject.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/RenderStats.h"

double FlxCamera::defaultZoom = 1.0;

FlxCamera::FlxCamera(double x_, double y_, int w, int h, double zoom_)
    : x(x_), y(y_), width(w > 0 ? w : FlxG::width), height(h > 0 ? h : FlxG::height), zoom(zoom_) {
  if (zoom <= 0) zoom = defaultZoom;
}

void FlxCamera::setFollowLerp(double lerp) {
  // A NaN would pass through clamp and then spoil scroll for good, so it is caught first.
  followLerp_ = std::isfinite(lerp) ? std::clamp(lerp, 0.0, 1.0) : 1.0;
}

// Does not move the view itself; the next update does. A null target ends the following and leaves
// scroll where it is.
void FlxCamera::follow(std::shared_ptr<FlxObject> t, FlxCameraFollowStyle s, double lerp) {
  target = std::move(t);
  style = s;
  setFollowLerp(lerp);
}

void FlxCamera::focusOn(const FlxPoint& point) { scroll.set(point.x - width * 0.5, point.y - height * 0.5); }

void FlxCamera::updateFollow(double elapsed) {
  if (!target) return;
  // The scroll that centres the target: at x 400 and 40 wide in a 640 wide view, the goal is 400 +
  // 20 - 320 = 100. With a lerp of 0.25, scroll goes from 0 to 25, then to 43.75.
  double goalX = target->x + target->width / 2 + targetOffset.x - width * 0.5;
  double goalY = target->y + target->height / 2 + targetOffset.y - height * 0.5;
  scroll.x += (goalX - scroll.x) * followLerp_;
  scroll.y += (goalY - scroll.y) * followLerp_;
}

void FlxCamera::fade(FlxColor color, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
  // A refused fade also drops its onComplete, and a forced one overwrites the running fade's
  // callback without calling it.
  if (fadeActive_ && !force) return;
  fadeActive_ = true;
  fadeIn_ = fadeIn;
  fadeColor_ = color;
  // The floor keeps the division in updateEffects() finite; a duration of zero ends on the next
  // normal update.
  fadeDuration_ = std::max(duration, 0.000001);
  fadeAlpha_ = fadeIn ? 0.999999 : 0.000001;
  fadeComplete_ = std::move(onComplete);
}

void FlxCamera::flash(FlxColor color, double duration, std::function<void()> onComplete, bool force) {
  if (flashActive_ && !force) return;
  flashActive_ = true;
  flashColor_ = color;
  flashDuration_ = std::max(duration, 0.000001);
  flashAlpha_ = 1.0;
  flashComplete_ = std::move(onComplete);
}

void FlxCamera::stopFX() {
  fadeActive_ = flashActive_ = false;
  // The fade alpha must be cleared as well, since endRender() draws any fade above zero, running
  // or not. The callbacks are not called.
  fadeAlpha_ = flashAlpha_ = 0;
}

void FlxCamera::updateEffects(double elapsed) {
  if (flashActive_) {
    flashAlpha_ -= elapsed / flashDuration_;
    if (flashAlpha_ <= 0) {
      flashAlpha_ = 0;
      flashActive_ = false;
      // The flag is already down and the callback moved out, so the callback can start another
      // flash without force. A fade it starts takes its first step in this same update.
      if (auto done = std::move(flashComplete_)) done();
    }
  }
  if (fadeActive_) {
    fadeAlpha_ += (fadeIn_ ? -1 : 1) * elapsed / fadeDuration_;
    bool over = fadeIn_ ? fadeAlpha_ <= 0 : fadeAlpha_ >= 1;
    if (over) {
      // A finished fade-out stays at 1 and goes on covering the view until a fade-in or stopFX().
      fadeAlpha_ = fadeIn_ ? 0 : 1;
      fadeActive_ = false;
      if (auto done = std::move(fadeComplete_)) done();
    }
  }
}

void FlxCamera::update(double elapsed) {
  updateFollow(elapsed);
  updateEffects(elapsed);
}

// An unknown name returns false and leaves out untouched.
bool FlxCamera::getProperty(const std::string& name, double& out) const {
  if (name == "x") out = x;
  else if (name == "y") out = y;
  else if (name == "zoom") out = zoom;
  else if (name == "angle") out = angle;
  else if (name == "alpha") out = alpha;
  else if (name == "scroll.x") out = scroll.x;
  else if (name == "scroll.y") out = scroll.y;
  else return false;
  return true;
}

bool FlxCamera::setProperty(const std::string& name, double value) {
  if (name == "x") x = value;
  else if (name == "y") y = value;
  else if (name == "zoom") zoom = value;
  else if (name == "angle") angle = value;
  else if (name == "alpha") alpha = std::clamp(value, 0.0, 1.0);
  else if (name == "scroll.x") scroll.x = value;
  else if (name == "scroll.y") scroll.y = value;
  else return false;
  return true;
}

// The view's place along one side of the game screen. One that cannot meet the screen is
// kept just off it, so that it still meets nothing but stays in the renderer's integers.
static double placeAlong(double at, int size, int screen) {
  if (!std::isfinite(at)) return screen + 1.0;
  // With size 400 on a screen of 1280, 5000 becomes 1281 and -9999 becomes -401.
  return std::clamp(at, -1.0 - size, screen + 1.0);
}

void FlxCamera::fillView(FlxColor color, double fillAlpha) const {
  SDL_Renderer* r = FlxG::renderer;
  // The effect's alpha scales the colour's own: 0.5 of 255 rounds to 128, and 0.001 rounds to 0,
  // which draws nothing.
  Uint8 a = static_cast<Uint8>(std::lround(std::clamp(fillAlpha, 0.0, 1.0) * FlxColors::alpha(color)));
  if (a == 0) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, FlxColors::red(color), FlxColors::green(color), FlxColors::blue(color), a);
  SDL_FRect rect{static_cast<float>(placeAlong(x, width, FlxG::width)),
                 static_cast<float>(placeAlong(y, height, FlxG::height)), static_cast<float>(width),
                 static_cast<float>(height)};
  RenderStats::fillRect(r, &rect);
}

void FlxCamera::beginRender(bool onClearedBlack) {
  if (!FlxG::renderer) return;
  // floor, unlike a plain cast, also rounds negative places down: -0.5 gives -1, not 0.
  SDL_Rect clip{static_cast<int>(std::floor(placeAlong(x, width, FlxG::width))),
                static_cast<int>(std::floor(placeAlong(y, height, FlxG::height))), width, height};
  SDL_RenderSetClipRect(FlxG::renderer, &clip);
  bool coversTarget = x <= 0 && y <= 0 && x + width >= FlxG::width && y + height >= FlxG::height;
  bool opaqueBlack = bgColor == FlxColors::BLACK && alpha >= 1;
  if (onClearedBlack && coversTarget && opaqueBlack) return;
  fillView(bgColor, alpha);
}

void FlxCamera::endRender() {
  if (!FlxG::renderer) return;
  if (flashActive_) fillView(flashColor_, flashAlpha_);
  if (fadeActive_ || fadeAlpha_ > 0) fillView(fadeColor_, fadeAlpha_);
  SDL_RenderSetClipRect(FlxG::renderer, nullptr);
}

std::shared_ptr<FlxCamera> CameraFrontEnd::add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget) {
  if (std::find(list.begin(), list.end(), camera) == list.end()) list.push_back(camera);
  // Checked apart from the list, so a camera already added can be made a default by a second call.
  if (defaultDrawTarget && std::find(defaults.begin(), defaults.end(), camera) == defaults.end())
    defaults.push_back(camera);
  if (!FlxG::camera) FlxG::camera = camera;
  return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<FlxCamera>& camera) {
  list.erase(std::remove(list.begin(), list.end(), camera), list.end());
  defaults.erase(std::remove(defaults.begin(), defaults.end(), camera), defaults.end());
  // The main camera passes to the first one left, or to null when none is.
  if (FlxG::camera == camera) FlxG::camera = list.empty() ? nullptr : list.front();
}

void CameraFrontEnd::reset(std::shared_ptr<FlxCamera> camera) {
  list.clear();
  defaults.clear();
  if (!camera) camera = std::make_shared<FlxCamera>();
  FlxG::camera = camera;
  list.push_back(camera);
  defaults.push_back(camera);
}

void CameraFrontEnd::update(double elapsed) {
  // Iterates over a copy, because effect callbacks may add or remove cameras.
  auto cams = list;
  for (auto& camera : cams)
    if (camera && camera->exists && camera->active) camera->update(elapsed);
}
