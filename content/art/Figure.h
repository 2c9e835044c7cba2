#pragma once
// A parametric cartoon figure: one Look per character, one Pose per frame.
#include <cairo.h>

#include "art/Paint.h"

enum class Hair { Spiky, Long, Slick, Bob, Mohawk, Bun, Wild, Pigtails, None };
enum class Hat { None, Cap, Beanie, Santa, Hood, Bow };

struct Look {
  double height = 300;  // feet to crown, px
  double headR = 16;    // in figure units (the figure is 100 units tall)
  double torsoW = 26;
  double legW = 7;
  double armW = 6;
  Rgb skin = Rgb::hex(0xF2C9A0);
  Rgb hair = Rgb::hex(0x2BD6D0);
  Rgb top = Rgb::hex(0xF4F1EA);
  Rgb stripe = Rgb::hex(0xFF8A2A);
  Rgb bottom = Rgb::hex(0x2F55C8);
  Rgb shoes = Rgb::hex(0xE0303A);
  Rgb eyes = Rgb::hex(0x20242E);
  Hair hairStyle = Hair::Spiky;
  Hat hat = Hat::None;
  Rgb hatColor = Rgb::hex(0xD02A3A);
  bool horns = false;
  bool skirt = false;     // dress or long coat instead of trousers
  bool mic = true;
  bool glowEyes = false;  // eyes without whites, lit
  bool fangs = false;
  bool headphones = false;
  double outline = 1.6;   // figure units
};

struct Pose {
  double bob = 0;        // 0..1 squash of the upper body
  double lean = 0;       // radians, positive leans to screen right
  double armL = 0.35, elbowL = 0.5;   // screen-left arm: angle from hanging down, outwards positive
  double armR = 0.5, elbowR = 1.9;    // screen-right arm (holds the mic)
  double crouch = 0;     // 0..1
  double legSpread = 0.22;
  double mouth = 0;      // 0 closed smile .. 1 wide open
  bool frown = false;
  double eyeX = 0, eyeY = 0;  // -1..1 gaze
  double headTilt = 0;
  double stretch = 1;
  double squint = 0;     // 0..1 closes the eyes
  double hairLift = 0;   // 0..1 hair blown upwards
};

Pose lerpPose(const Pose& a, const Pose& b, double t);

// Draws the figure standing with its feet centred on (x, y), scaled so the figure is look.height tall.
void drawFigure(cairo_t* cr, double x, double y, const Look& look, const Pose& pose);
