/*
 * Places, moves and hit-tests a positioned box. While `moves` is set, update advances velocity,
 * position and angle; the overlap tests read the box as it stands at that moment. Screen positions
 * subtract the camera scroll times the scroll factor, and the point test brings its point into
 * that same space before comparing.
 */
#include "engine/display/FlxObject.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"

FlxObject& FlxObject::screenCenter(FlxAxes axes) {
  if (axes != FlxAxes::Y) x = (FlxG::width - width) / 2.0;
  if (axes != FlxAxes::X) y = (FlxG::height - height) / 2.0;
  return *this;
}

FlxPoint FlxObject::getScreenPosition(const FlxCamera* camera) const {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return {x, y};
  return {x - camera->scroll.x * scrollFactor.x, y - camera->scroll.y * scrollFactor.y};
}

// Compares unrotated hitboxes in world coordinates. The comparisons are strict, so boxes that only
// share an edge do not overlap.
bool FlxObject::overlaps(const FlxObject& other) const {
  return x < other.x + other.width && x + width > other.x && y < other.y + other.height && y + height > other.y;
}

// `point` is in world coordinates of `camera` (the main camera by default).
bool FlxObject::overlapsPoint(const FlxPoint& point, const FlxCamera* camera) const {
  FlxPoint pos = getScreenPosition(camera);
  FlxPoint probe = point;
  if (camera || FlxG::camera) {
    const FlxCamera* cam = camera ? camera : FlxG::camera.get();
    // The point takes the full scroll, the object only its factor's share: with scroll 100 and
    // factor 0.5, an object at x 50 has its left edge at screen 0, which is world x 100 for the
    // point.
    probe = {point.x - cam->scroll.x, point.y - cam->scroll.y};
  }
  return probe.x >= pos.x && probe.x < pos.x + width && probe.y >= pos.y && probe.y < pos.y + height;
}

static double step(double velocity, double acceleration, double maxVelocity, double elapsed) {
  double v = velocity + acceleration * elapsed;
  return std::clamp(v, -maxVelocity, maxVelocity);
}

void FlxObject::updateMotion(double elapsed) {
  // Half the velocity change before and after the move keeps constant acceleration exact.
  double vx = step(velocity.x, acceleration.x, maxVelocity.x, elapsed);
  double vy = step(velocity.y, acceleration.y, maxVelocity.y, elapsed);
  // From rest, an acceleration of 10 over one second gives velocity 10 but a move of 5.
  x += (velocity.x + vx) / 2 * elapsed;
  y += (velocity.y + vy) / 2 * elapsed;
  velocity.x = vx;
  velocity.y = vy;
  angle += angularVelocity * elapsed;
}

void FlxObject::update(double elapsed) {
  if (moves) updateMotion(elapsed);
}

// An unknown name returns false and leaves `out` untouched, so subclasses can try their own names
// first and fall back here.
bool FlxObject::getProperty(const std::string& name, double& out) const {
  if (name == "x") out = x;
  else if (name == "y") out = y;
  else if (name == "width") out = width;
  else if (name == "height") out = height;
  else if (name == "angle") out = angle;
  else if (name == "velocity.x") out = velocity.x;
  else if (name == "velocity.y") out = velocity.y;
  else return false;
  return true;
}

bool FlxObject::setProperty(const std::string& name, double value) {
  if (name == "x") x = value;
  else if (name == "y") y = value;
  else if (name == "width") width = value;
  else if (name == "height") height = value;
  else if (name == "angle") angle = value;
  else if (name == "velocity.x") velocity.x = value;
  else if (name == "velocity.y") velocity.y = value;
  else return false;
  return true;
}
