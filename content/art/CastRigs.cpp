/*
 * Assembles character rigs and animation tables from looks and pose functions. Each rig holds a
 * size, a feet position and a draw callback that receives the feet point and a frame's pose. The
 * callbacks capture their looks by value, so a rig can outlive the arguments it was built from.
 * The animation helpers pair a name prefix and frame count with a function from frame index to
 * pose.
 */
#include "art/CastRigs.h"

#include <cmath>

using poses::Dir;

namespace {
// The origin is the middle of the bottom edge, so the box spans -h to 0 and everything scales with
// `s`.
void drawSpeaker(cairo_t* cr, Speaker kind, double pulse, double s) {
  if (kind == Speaker::None) return;
  const double w = (kind == Speaker::Car ? 240 : 300) * s, h = (kind == Speaker::Car ? 130 : 190) * s;
  const double line = 3 * s;
  paint::roundedRect(cr, -w / 2, -h, w, h, 14 * s);
  paint::fillStroke(cr, Rgb::hex(0x34303E), line);
  paint::roundedRect(cr, -w / 2 + 8 * s, -h + 8 * s, w - 16 * s, h - 16 * s, 10 * s);
  paint::set(cr, Rgb::hex(0x242030));
  cairo_fill(cr);
  // A full pulse of 1 enlarges the cones by 5 percent.
  const double r = h * 0.34 * (1 + 0.05 * pulse);
  for (int side : {-1, 1}) {
    const double cx = side * w * 0.24, cy = -h / 2;
    paint::ellipse(cr, cx, cy, r, r);
    paint::fillStroke(cr, Rgb::hex(0x141218), line);
    paint::ellipse(cr, cx, cy, r * 0.72, r * 0.72);
    paint::fillStroke(cr, Rgb::hex(0x4A4658), line * 0.7);
    paint::ellipse(cr, cx, cy, r * 0.25, r * 0.25);
    paint::fillStroke(cr, Rgb::hex(0x8A86A0), line * 0.6);
  }
  const Rgb led = Rgb::hex(0x3EF0C0);
  for (int i = 0; i < 5; ++i) {
    paint::ellipse(cr, -w * 0.16 + i * w * 0.08, -h + 18 * s, 4 * s, 4 * s);
    // A pulse of 0 lights two of the five lamps, 0.5 lights four and 1 lights all five.
    paint::set(cr, led, i < 2 + pulse * 3 ? 1.0 : 0.25);
    cairo_fill(cr);
  }
  if (kind == Speaker::Snow) {
    cairo_move_to(cr, -w / 2 - 4 * s, -h + 6 * s);
    // Odd points sit 12 units lower than even ones, giving the snow a jagged upper edge.
    for (int i = 0; i <= 10; ++i)
      cairo_line_to(cr, -w / 2 + w * i / 10.0, -h - 10 * s + (i % 2) * 12 * s);
    cairo_line_to(cr, w / 2 + 4 * s, -h + 6 * s);
    cairo_close_path(cr);
    paint::fillStroke(cr, {0.97, 0.98, 1.0}, line);
    const Rgb bulbs[] = {Rgb::hex(0xFF3040), Rgb::hex(0x40E060), Rgb::hex(0xFFD040), Rgb::hex(0x40A0FF)};
    for (int i = 0; i < 9; ++i) {
      paint::ellipse(cr, -w / 2 + w * (i + 0.5) / 9, -h * 0.08, 5 * s, 6 * s);
      paint::set(cr, bulbs[i % 4]);
      cairo_fill(cr);
    }
  }
  if (kind == Speaker::Car) {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * 0.55, -h - 120 * s - i * 60 * s);
      cairo_line_to(cr, w * 0.95, -h - 130 * s - i * 60 * s);
      paint::set(cr, {1, 1, 1}, 0.5);
      cairo_set_line_width(cr, 3 * s);
      cairo_stroke(cr);
    }
  }
}
}  // namespace

Rig gfRig(const Look& look, Speaker speaker, double scale) {
  Rig r;
  r.width = static_cast<int>(440 * scale);
  r.height = static_cast<int>((speaker == Speaker::None ? 380 : 580) * scale);
  r.feetX = r.width / 2.0;
  r.feetY = r.height - 8 * scale;
  Look l = look;
  l.height = look.height * scale;
  // These heights repeat the box heights in drawSpeaker and must change with them, or the figure
  // floats above the speaker or sinks into it.
  const double speakerH = (speaker == Speaker::Car ? 130 : speaker == Speaker::None ? 0 : 190) * scale;
  r.draw = [l, speaker, scale, speakerH](cairo_t* cr, double x, double y, const FrameLook& f) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawSpeaker(cr, speaker, f.pose.bob, scale);
    cairo_restore(cr);
    // The feet go 4 units below the speaker's top edge, so the figure overlaps it. The speaker is
    // drawn first and stays behind.
    drawFigure(cr, x, y - speakerH + 4 * scale, l, f.pose);
  };
  return r;
}

// Both figures share one pose and stand a fifth of the width either side of the centre: 80 pixels
// each way for a width of 400.
Rig duoRig(const Look& left, const Look& right, int width, int height, bool pixel) {
  Rig r;
  r.width = width;
  r.height = height;
  r.feetX = width / 2.0;
  r.feetY = height - (pixel ? 1 : 8);
  r.pixel = pixel;
  const double gap = width * 0.2;
  r.draw = [left, right, gap](cairo_t* cr, double x, double y, const FrameLook& f) {
    drawFigure(cr, x - gap, y, left, f.pose);
    drawFigure(cr, x + gap, y, right, f.pose);
  };
  return r;
}

Rig parentsRig() {
  const Look dad = looks::parentDad(), mom = looks::parentMom();
  Rig r;
  r.width = 640;
  r.height = 600;
  r.feetX = 320;
  r.feetY = 592;
  r.draw = [dad, mom](cairo_t* cr, double x, double y, const FrameLook& f) {
    const int singer = f.actor;
    Pose rest = poses::idle(4, 8);
    // The resting parent looks towards the singer: when actor 0, on the left, sings, the one on
    // the right gets -0.8.
    rest.eyeX = singer == 0 ? -0.8 : 0.8;
    // Actor 0 or 1 gives the frame's pose to one parent and the rest pose to the other; any other
    // value gives it to both.
    drawFigure(cr, x - 130, y, dad, singer == 1 ? rest : f.pose);
    drawFigure(cr, x + 140, y, mom, singer == 0 ? rest : f.pose);
  };
  return r;
}

// Frames 0 to 14 sway left and 15 to 29 sway right; frame 30 repeats the start of the left half.
// Frame 20, for example, has j = 5 and t = 1/3, so sway is about 0.87.
FrameLook gfDanceFrame(int i, double wind) {
  const bool left = i < 15 || i == 30;
  const int j = i == 30 ? 0 : i % 15;
  const double t = j / 15.0;
  const double sway = std::sin(M_PI * t) * (left ? -1 : 1);
  FrameLook f;
  Pose& p = f.pose;
  // The bob falls from 1 to 0 by t = 0.4, which is the seventh frame of each half.
  p.bob = i == 30 ? 1.0 : std::max(0.0, 1.0 - t * 2.5);
  p.lean = 0.2 * sway;
  p.headTilt = 0.3 * sway;
  p.eyeX = sway;
  p.crouch = 0.35 * p.bob;
  // The arm on the sway side rises while its elbow value drops; the other arm keeps 0.6 and 1.9.
  p.armL = 0.6 + 1.6 * std::max(0.0, -sway);
  p.elbowL = 1.9 - 1.4 * std::max(0.0, -sway);
  p.armR = 0.6 + 1.6 * std::max(0.0, sway);
  p.elbowR = 1.9 - 1.4 * std::max(0.0, sway);
  p.legSpread = 0.12;
  // Positive wind replaces the bob-driven hair lift with a flutter between 0.6 and 1.0 times its
  // strength.
  p.hairLift = wind > 0 ? wind * (0.8 + 0.2 * std::sin(i * 1.7)) : 0.25 * p.bob;
  p.squint = j > 5 && j < 9 ? 0.4 : 0;
  return f;
}

FrameLook idleFrames(int i) { return poses::idleFrame(i, 8); }

// The direction is captured by value because the pose function runs after this call has returned.
CharacterAnim singAnim(const std::string& prefix, Dir d, double ox, double oy) {
  return {prefix, 4, [d](int i) { return poses::singFrame(d, i); }, ox, oy, 2};
}

CharacterAnim missAnim(const std::string& prefix, Dir d, double ox, double oy) {
  return {prefix, 4, [d](int i) { return poses::missFrame(d, i); }, ox, oy, 2};
}

// The count sets both the number of frames and the cycle length given to the pose function, so the
// two stay in step.
CharacterAnim idleAnim(const std::string& prefix, double ox, double oy, int count) {
  return {prefix, count, [count](int i) { return poses::idleFrame(i, count); }, ox, oy, 2};
}
