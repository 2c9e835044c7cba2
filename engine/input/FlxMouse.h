#pragma once
// Pointer position and buttons, with the same one-step edges as the keyboard.
#include "engine/addons/FlxPoint.h"
#include "engine/input/FlxInputStates.h"

class FlxCamera;
class FlxObject;

class FlxMouse {
 public:
  bool visible = true;
  bool enabled = true;
  // Position in world coordinates of the main camera.
  double x = 0, y = 0;
  // Position on the logical screen.
  double screenX = 0, screenY = 0;
  int wheel = 0;  // wheel delta of this step

  bool pressed() const { return left_ > 0; }
  bool justPressed() const { return left_ == 2; }
  bool justReleased() const { return left_ == -1; }
  // Counts left presses since the start: tells one click from the next.
  long long pressCount() const { return presses_; }
  bool pressedRight() const { return right_ > 0; }
  bool justPressedRight() const { return right_ == 2; }

  // The pointer over the object's hitbox, seen through `camera` (the main camera by default).
  bool overlaps(const FlxObject& object, const FlxCamera* camera = nullptr) const;
  // The pointer in world coordinates of `camera`, undoing its zoom about the centre and its scroll.
  FlxPoint worldPosition(const FlxCamera* camera = nullptr) const;

  // Event intake and per-update step.
  void onMove(double logicalX, double logicalY);
  void onButton(int button, bool down);  // 1 left, 3 right
  void onWheel(int delta);
  void update();
  void reset();

 private:
  enum Button { LEFT = 0, RIGHT = 1 };
  void refreshWorldPosition();
  FlxInputStates buttons_{2};
  int left_ = 0, right_ = 0;   // FlxInputState of each button in this step
  int wheelPending_ = 0;
  long long presses_ = 0;
};
