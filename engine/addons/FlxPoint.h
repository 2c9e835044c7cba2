/*
 * Plain value types for a point and a rectangle, zero by default and compared field by field
 * without tolerance.
 */
#pragma once
#include <cmath>

struct FlxPoint {
  double x = 0;
  double y = 0;
  FlxPoint() = default;
  FlxPoint(double x_, double y_) : x(x_), y(y_) {}
  /* Returns the point itself, so calls can be chained. */
  FlxPoint& set(double x_, double y_) { x = x_; y = y_; return *this; }
  FlxPoint& set(double v) { x = v; y = v; return *this; }
  bool operator==(const FlxPoint&) const = default;
};

struct FlxRect {
  double x = 0, y = 0, width = 0, height = 0;
  FlxRect() = default;
  FlxRect(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
  bool operator==(const FlxRect&) const = default;
};
