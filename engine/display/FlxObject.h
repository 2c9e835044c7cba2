#pragma once
// A positioned object with a hitbox and simple motion.
#include "engine/addons/FlxPoint.h"
#include "engine/display/FlxBasic.h"

enum class FlxAxes { X, Y, XY };

class FlxObject : public FlxBasic {
 public:
  FlxObject(double x_ = 0, double y_ = 0, double width_ = 0, double height_ = 0)
      : x(x_), y(y_), width(width_), height(height_) {}

  double x, y;
  double width, height;  // the hitbox; sprites change it only through updateHitbox
  double angle = 0;      // degrees
  double angularVelocity = 0;
  bool moves = true;
  FlxPoint velocity;
  FlxPoint acceleration;
  FlxPoint maxVelocity{10000, 10000};
  FlxPoint scrollFactor{1, 1};

  void setPosition(double nx = 0, double ny = 0) { x = nx; y = ny; }
  void setSize(double w, double h) { width = w; height = h; }

  // Centres the hitbox on the logical screen (FlxG.width/height).
  FlxObject& screenCenter(FlxAxes axes = FlxAxes::XY);

  FlxPoint getMidpoint() const { return {x + width / 2, y + height / 2}; }
  // Position on a camera: position minus the camera scroll times the scroll factor.
  FlxPoint getScreenPosition(const FlxCamera* camera = nullptr) const;
  bool overlaps(const FlxObject& other) const;
  bool overlapsPoint(const FlxPoint& point, const FlxCamera* camera = nullptr) const;

  void update(double elapsed) override;
  bool getProperty(const std::string& name, double& out) const override;
  bool setProperty(const std::string& name, double value) override;

 protected:
  void updateMotion(double elapsed);
};
