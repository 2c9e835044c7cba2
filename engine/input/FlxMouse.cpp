/*
 * Tracks the pointer and two buttons for the game step. Moves take effect at once in screen and
 * world coordinates, while button and wheel events wait for update, which copies them into the
 * values that queries read.
 */
#include "engine/input/FlxMouse.h"

#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxObject.h"
#include "engine/game/FlxG.h"

FlxPoint FlxMouse::worldPosition(const FlxCamera* camera) const {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return {screenX, screenY};
  double zoom = camera->effectiveZoom();
  // Zoom works about the view's centre, so the offset from it is divided, then centre and scroll
  // are added back. With x 0, width 1280, zoom 2 and scroll.x 100, screenX 960 gives (960 - 640) /
  // 2 + 640 + 100 = 900.
  double cx = camera->width / 2.0, cy = camera->height / 2.0;
  return {(screenX - camera->x - cx) / zoom + cx + camera->scroll.x,
          (screenY - camera->y - cy) / zoom + cy + camera->scroll.y};
}

bool FlxMouse::overlaps(const FlxObject& object, const FlxCamera* camera) const {
  if (!camera) camera = FlxG::camera.get();
  return object.overlapsPoint(worldPosition(camera), camera);
}

void FlxMouse::refreshWorldPosition() {
  FlxPoint world = worldPosition();
  x = world.x;
  y = world.y;
}

void FlxMouse::onMove(double logicalX, double logicalY) {
  screenX = logicalX;
  screenY = logicalY;
  refreshWorldPosition();
}

void FlxMouse::onButton(int button, bool down) {
  int id = button == 1 ? LEFT : button == 3 ? RIGHT : -1;
  if (id < 0) return;
  if (down) buttons_.press(id);
  else buttons_.release(id);
}

void FlxMouse::onWheel(int delta) { wheelPending_ += delta; }

void FlxMouse::update() {
  buttons_.update();
  bool on = enabled;
  left_ = on ? static_cast<int>(buttons_.state(LEFT)) : 0;
  right_ = on ? static_cast<int>(buttons_.state(RIGHT)) : 0;
  if (left_ == static_cast<int>(FlxInputState::JUST_PRESSED)) ++presses_;
  wheel = on ? wheelPending_ : 0;
  // Cleared even while disabled, so wheel movement made meanwhile doesn't arrive later as a jump.
  wheelPending_ = 0;
  // The camera may have scrolled since the pointer last moved.
  refreshWorldPosition();
}

void FlxMouse::reset() {
  buttons_.reset();
  left_ = right_ = 0;
  wheel = wheelPending_ = 0;
}
