/*
 * Turns a Look and a Pose into cairo drawing. drawFigure nests three coordinate frames: the ground
 * frame, where 100 units equal the look's height, the upper body with its origin at the hips, and
 * the head with its origin at the head's centre. Each helper draws around the origin of the frame
 * it is called in and takes sizes as multiples of the head radius or torso width. Nothing sorts by
 * depth, so the order of the calls decides what covers what: legs, back hair, torso, head, then
 * arms. lerpPose stands apart and blends two poses for in-between frames.
 */
#include "art/Figure.h"

#include <cmath>

using paint::ellipse;
using paint::fillStroke;

namespace {
// Used where a part is stroked directly, the headphone band and the closed mouth; fillStroke calls
// pass only a fill colour and a line width.
const Rgb kInk{0.06, 0.05, 0.1};

// Either a position in the current frame, with y growing downwards, or a direction of length 1
// from armDir, which becomes an offset once multiplied by a limb length.
struct Point {
  double x, y;
};

// Arm direction for an angle measured from hanging down; side -1 is screen left.
Point armDir(double angle, int side) { return {side * std::sin(angle), std::cos(angle)}; }

// Draws the hair that belongs behind the body, so it has to run before drawTorso. Only Long, Wild
// and Pigtails have such a part; the other styles fall to the default and are drawn whole by
// drawFrontHair.
void drawBackHair(cairo_t* cr, const Look& l, const Pose& p, double hr) {
  const double line = l.outline;
  // Lift pulls the lower hair up and spreads it. For Long the hem sits at 3.0 hr below the head's
  // centre and 0.7 hr out with lift 0, and at 1.2 hr and 1.5 hr with lift 1.
  const double lift = p.hairLift;
  switch (l.hairStyle) {
    case Hair::Long: {
      cairo_move_to(cr, -hr * 1.05, -hr * 0.3);
      cairo_curve_to(cr, -hr * (1.5 + lift * 0.6), hr * (1.2 - lift), -hr * (1.3 + lift), hr * (2.6 - lift * 1.5),
                     -hr * (0.7 + lift * 0.8), hr * (3.0 - lift * 1.8));
      cairo_line_to(cr, hr * (0.7 + lift * 0.8), hr * (3.0 - lift * 1.8));
      cairo_curve_to(cr, hr * (1.3 + lift), hr * (2.6 - lift * 1.5), hr * (1.5 + lift * 0.6), hr * (1.2 - lift),
                     hr * 1.05, -hr * 0.3);
      // Closes the shape over the crown. cairo lowers the end angle by a full turn to about -3.04,
      // so the sweep from -0.1 passes -pi/2, which is the top of the head because y points down.
      cairo_arc_negative(cr, 0, -hr * 0.1, hr * 1.08, -0.1, M_PI + 0.1);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::Wild: {
      for (int i = 0; i < 11; ++i) {
        // The tufts fan from 0.9 pi to 2.1 pi, over the crown from a little below the centre line
        // on the left to the same height on the right.
        const double a = M_PI * (0.9 + i * 0.12);
        ellipse(cr, std::cos(a) * hr * 1.05, std::sin(a) * hr * 1.0 - hr * 0.05, hr * 0.5, hr * 0.45);
      }
      // Four pairs of tufts continue down both sides, centred at 0.2, 0.55, 0.9 and 1.25 hr below
      // the head's centre.
      for (int i = 0; i < 4; ++i) {
        ellipse(cr, -hr * 1.1 + (i % 2) * 0.2, hr * (0.2 + i * 0.35), hr * 0.42, hr * 0.38);
        ellipse(cr, hr * 1.1 - (i % 2) * 0.2, hr * (0.2 + i * 0.35), hr * 0.42, hr * 0.38);
      }
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::Pigtails: {
      for (int side : {-1, 1}) {
        cairo_move_to(cr, side * hr * 0.9, -hr * 0.4);
        cairo_curve_to(cr, side * hr * (2.0 + lift), -hr * (0.6 + lift), side * hr * (2.1 + lift * 0.5),
                       hr * (1.2 - lift), side * hr * 1.5, hr * (2.0 - lift));
        cairo_curve_to(cr, side * hr * 1.6, hr * 0.9, side * hr * 1.3, hr * 0.2, side * hr * 0.8, -hr * 0.1);
        cairo_close_path(cr);
        fillStroke(cr, l.hair, line);
      }
      break;
    }
    default: break;
  }
}

// Draws the hair that lies over the forehead, in the same head frame as drawBackHair but after
// drawFace. Long, Wild and Pigtails need both passes to look complete.
void drawFrontHair(cairo_t* cr, const Look& l, const Pose& p, double hr) {
  const double line = l.outline;
  const double lift = p.hairLift;
  switch (l.hairStyle) {
    case Hair::Spiky: {
      const int spikes = 7;
      cairo_move_to(cr, -hr * 1.02, -hr * 0.05);
      // Runs one step past the spike count because seven spikes need eight base points, from pi at
      // the left to 2 pi at the right. The last step adds only its base point.
      for (int i = 0; i <= spikes; ++i) {
        const double a = M_PI + M_PI * i / spikes;
        // A tip lies halfway between its two base points, then leans back by 0.25 radians, and by
        // up to 0.2 more with lift. For i = 3 the middle is 1.5 pi, straight up, so that tip
        // points slightly to screen left.
        const double tipA = M_PI + M_PI * (i + 0.5) / spikes - 0.25 - lift * 0.2;
        cairo_line_to(cr, std::cos(a) * hr * 1.02, std::sin(a) * hr * 1.02 - hr * 0.05);
        if (i < spikes)
          cairo_line_to(cr, std::cos(tipA) * hr * (1.65 + lift * 0.3), std::sin(tipA) * hr * (1.65 + lift * 0.3) - hr * 0.1);
      }
      // These two curves come back across the forehead as a ragged fringe and end on the starting
      // point, so closing the path adds no visible edge.
      cairo_curve_to(cr, hr * 0.6, -hr * 0.35, hr * 0.1, -hr * 0.6, -hr * 0.2, -hr * 0.35);
      cairo_curve_to(cr, -hr * 0.5, -hr * 0.55, -hr * 0.8, -hr * 0.3, -hr * 1.02, -hr * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::Long:
    case Hair::Bob:
    case Hair::Pigtails:
    case Hair::Bun: {
      // How far down the side locks reach. Bob has no back part, so its locks alone carry the
      // length to 0.85 hr, near the chin.
      const double side = l.hairStyle == Hair::Bob ? 0.85 : 0.4;
      cairo_move_to(cr, -hr * 1.08, hr * side);
      cairo_curve_to(cr, -hr * 1.25, -hr * 1.2, hr * 1.25, -hr * 1.2, hr * 1.08, hr * side);
      cairo_curve_to(cr, hr * 0.95, hr * 0.1, hr * 0.8, -hr * 0.3, hr * 0.55, -hr * 0.45);
      cairo_curve_to(cr, hr * 0.2, -hr * 0.25, -hr * 0.3, -hr * 0.2, -hr * 0.6, -hr * 0.5);
      cairo_curve_to(cr, -hr * 0.8, -hr * 0.2, -hr * 0.95, hr * 0.1, -hr * 1.08, hr * side);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, line);
      if (l.hairStyle == Hair::Bun) {
        ellipse(cr, 0, -hr * 1.25, hr * 0.45, hr * 0.4);
        fillStroke(cr, l.hair, line);
      }
      // The shine on the hair is an open curve that is stroked and never filled.
      cairo_move_to(cr, -hr * 0.5, -hr * 0.8);
      cairo_curve_to(cr, -hr * 0.2, -hr * 0.95, hr * 0.2, -hr * 0.95, hr * 0.45, -hr * 0.8);
      paint::set(cr, l.hair.lighter(0.35), 0.8);
      cairo_set_line_width(cr, line * 1.3);
      cairo_stroke(cr);
      break;
    }
    case Hair::Slick: {
      cairo_move_to(cr, -hr * 1.05, -hr * 0.1);
      // Slick is not symmetrical: the hair is swept to screen right and ends in a point 1.6 hr
      // out, which moves further out and up with lift.
      cairo_curve_to(cr, -hr * 1.1, -hr * 1.3, hr * 0.6, -hr * 1.4, hr * (1.6 + lift * 0.3), -hr * (0.9 + lift * 0.3));
      cairo_curve_to(cr, hr * 1.2, -hr * 0.7, hr * 1.1, -hr * 0.3, hr * 1.05, -hr * 0.05);
      cairo_curve_to(cr, hr * 0.5, -hr * 0.55, -hr * 0.4, -hr * 0.55, -hr * 1.05, -hr * 0.1);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::Mohawk: {
      cairo_move_to(cr, -hr * 0.3, -hr * 0.85);
      // Each step adds a tip and then the valley to its right, which is the next step's x. Tips
      // alternate between 1.75 and 1.85 hr above the centre; with i = 0 the tip is at x = -0.1 hr
      // and the valley at -0.15 hr, so the teeth lean right.
      for (int i = 0; i < 5; ++i) {
        const double x = -hr * 0.3 + i * hr * 0.15;
        cairo_line_to(cr, x + hr * 0.2 + lift * hr * 0.2, -hr * (1.75 + 0.1 * (i % 2)));
        cairo_line_to(cr, x + hr * 0.15, -hr * 0.95);
      }
      cairo_line_to(cr, hr * 0.45, -hr * 0.8);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::Wild: {
      for (int i = 0; i < 6; ++i) {
        // These tufts run from 1.1 pi to 1.9 pi at 0.8 hr, closer in than the 1.05 hr of the back
        // layer, so they fall over the top of the face.
        const double a = M_PI * (1.1 + i * 0.16);
        ellipse(cr, std::cos(a) * hr * 0.8, std::sin(a) * hr * 0.8 - hr * 0.1, hr * 0.42, hr * 0.36);
      }
      fillStroke(cr, l.hair, line);
      break;
    }
    case Hair::None: break;
  }
}

// Runs last of the head parts so that hats cover the hair. Horns and headphones are separate flags
// that combine with any hat and are painted over it, horns first.
void drawHat(cairo_t* cr, const Look& l, double hr) {
  const double line = l.outline;
  switch (l.hat) {
    case Hat::Cap:
      cairo_move_to(cr, -hr * 1.0, -hr * 0.35);
      cairo_curve_to(cr, -hr * 1.0, -hr * 1.45, hr * 1.0, -hr * 1.45, hr * 1.0, -hr * 0.35);
      cairo_close_path(cr);
      fillStroke(cr, l.hatColor, line);
      // The peak spans -1.45 hr to 0.05 hr, so the cap points to screen left.
      paint::roundedRect(cr, -hr * 1.45, -hr * 0.5, hr * 1.5, hr * 0.25, hr * 0.12);
      fillStroke(cr, l.hatColor.darker(0.25), line);
      break;
    case Hat::Beanie:
      cairo_move_to(cr, -hr * 1.05, -hr * 0.4);
      cairo_curve_to(cr, -hr * 1.1, -hr * 1.55, hr * 1.1, -hr * 1.55, hr * 1.05, -hr * 0.4);
      cairo_close_path(cr);
      fillStroke(cr, l.hatColor, line);
      paint::roundedRect(cr, -hr * 1.1, -hr * 0.55, hr * 2.2, hr * 0.32, hr * 0.15);
      fillStroke(cr, l.hatColor.lighter(0.3), line);
      // The bobble reaches from -1.63 to -1.13 hr and so overlaps the crown, whose curve peaks
      // near -1.26 hr.
      ellipse(cr, 0, -hr * 1.38, hr * 0.25, hr * 0.25);
      fillStroke(cr, {1, 1, 1}, line);
      break;
    case Hat::Santa:
      cairo_move_to(cr, -hr * 1.0, -hr * 0.5);
      cairo_curve_to(cr, -hr * 0.6, -hr * 1.9, hr * 0.8, -hr * 2.0, hr * 1.7, -hr * 1.2);
      cairo_curve_to(cr, hr * 1.0, -hr * 1.3, hr * 1.0, -hr * 0.9, hr * 1.0, -hr * 0.5);
      cairo_close_path(cr);
      // The Santa hat has fixed red and white; hatColor has no effect on it.
      fillStroke(cr, Rgb::hex(0xD81E2C), line);
      paint::roundedRect(cr, -hr * 1.15, -hr * 0.7, hr * 2.3, hr * 0.38, hr * 0.19);
      fillStroke(cr, {0.97, 0.97, 0.97}, line);
      ellipse(cr, hr * 1.75, -hr * 1.15, hr * 0.28, hr * 0.28);
      fillStroke(cr, {0.97, 0.97, 0.97}, line);
      break;
    case Hat::Bow:
      for (int side : {-1, 1}) {
        cairo_move_to(cr, hr * 0.55, -hr * 0.95);
        cairo_line_to(cr, hr * 0.55 + side * hr * 0.55, -hr * 1.25);
        cairo_line_to(cr, hr * 0.55 + side * hr * 0.55, -hr * 0.65);
        cairo_close_path(cr);
        fillStroke(cr, l.hatColor, line);
      }
      // The knot is painted after both loops to hide the point where they meet.
      ellipse(cr, hr * 0.55, -hr * 0.95, hr * 0.14, hr * 0.14);
      fillStroke(cr, l.hatColor.darker(0.2), line);
      break;
    // The hood needs one layer behind the torso and one behind the face, so drawFigure paints it
    // instead.
    case Hat::Hood:
    case Hat::None: break;
  }
  if (l.horns) {
    for (int side : {-1, 1}) {
      cairo_move_to(cr, side * hr * 0.45, -hr * 0.85);
      cairo_curve_to(cr, side * hr * 0.6, -hr * 1.3, side * hr * 0.9, -hr * 1.5, side * hr * 1.05, -hr * 1.6);
      cairo_curve_to(cr, side * hr * 0.95, -hr * 1.2, side * hr * 0.9, -hr * 0.95, side * hr * 0.75, -hr * 0.7);
      cairo_close_path(cr);
      fillStroke(cr, Rgb::hex(0xE8DCC0), line);
    }
  }
  if (l.headphones) {
    // The band goes over the crown, from 1.05 pi through 1.5 pi to 1.95 pi. Its ends stop near
    // -0.23 hr, where the cups painted next cover them.
    cairo_arc(cr, 0, -hr * 0.05, hr * 1.15, M_PI * 1.05, M_PI * 1.95);
    paint::set(cr, kInk);
    cairo_set_line_width(cr, hr * 0.22);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
      paint::roundedRect(cr, side * hr * 1.15 - hr * 0.22, -hr * 0.2, hr * 0.44, hr * 0.6, hr * 0.2);
      fillStroke(cr, l.stripe, line);
    }
  }
}

// Paints from back to front in the head frame: ears, head, cheeks, eyes with brows, mouth. The
// ears come first so that the head hides their inner halves.
void drawFace(cairo_t* cr, const Look& l, const Pose& p, double hr) {
  const double line = l.outline;
  for (int side : {-1, 1}) {
    ellipse(cr, side * hr * 0.98, hr * 0.1, hr * 0.2, hr * 0.26);
    fillStroke(cr, l.skin, line);
  }
  ellipse(cr, 0, 0, hr, hr * 1.04);
  fillStroke(cr, l.skin, line);
  ellipse(cr, -hr * 0.55, hr * 0.42, hr * 0.16, hr * 0.09);
  ellipse(cr, hr * 0.55, hr * 0.42, hr * 0.16, hr * 0.09);
  paint::set(cr, Rgb::hex(0xFF6A7A), 0.45);
  cairo_fill(cr);

  // The floor of 0.08 leaves a thin slit at full squint instead of an ellipse with no height.
  const double open = std::max(0.08, 1.0 - p.squint);
  for (int side : {-1, 1}) {
    const double ex = side * hr * 0.38, ey = -hr * 0.02;
    // Glowing eyes have no pupil, so the gaze does not move them, though eyeX still shifts the
    // mouth below.
    if (l.glowEyes) {
      ellipse(cr, ex, ey, hr * 0.2, hr * 0.14 * open);
      paint::set(cr, l.eyes);
      cairo_fill(cr);
      paint::radialGlow(cr, ex, ey, hr * 0.4, l.eyes, 0.5);
    } else {
      ellipse(cr, ex, ey, hr * 0.2, hr * 0.28 * open);
      fillStroke(cr, {1, 1, 1}, line * 0.8);
      // At eyeX = 1 the pupil's edge reaches 0.08 + 0.12 = 0.20 hr, exactly the half-width of the
      // white, so a larger range would push it out of the eye.
      ellipse(cr, ex + p.eyeX * hr * 0.08, ey + p.eyeY * hr * 0.1, hr * 0.12, hr * 0.16 * open);
      paint::set(cr, l.eyes);
      cairo_fill(cr);
      ellipse(cr, ex + p.eyeX * hr * 0.08 - hr * 0.04, ey + p.eyeY * hr * 0.1 - hr * 0.06, hr * 0.04, hr * 0.05 * open);
      paint::set(cr, {1, 1, 1});
      cairo_fill(cr);
    }
    // Sets the brow's outer end. Without a frown it is 0.48 hr above the eye against 0.38 for the
    // inner end; with one it drops to 0.20 against 0.33, so the brows slope down outwards.
    const double tilt = p.frown ? -0.18 : 0.1;
    cairo_move_to(cr, ex - side * hr * 0.2, ey - hr * (0.38 + (p.frown ? -0.05 : 0)) + side * tilt * hr * 0);
    cairo_line_to(cr, ex + side * hr * 0.2, ey - hr * (0.38 + tilt));
    paint::set(cr, l.hair.darker(0.35));
    cairo_set_line_width(cr, line * 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }

  const double mx = p.eyeX * hr * 0.1, my = hr * 0.5;
  // Up to 0.05 the mouth is a single curve; above that it becomes an opening with a tongue, and
  // this is the only branch in which fangs show.
  if (p.mouth > 0.05) {
    ellipse(cr, mx, my, hr * (0.2 + 0.12 * p.mouth), hr * 0.3 * p.mouth + hr * 0.05);
    fillStroke(cr, Rgb::hex(0x5A1020), line);
    ellipse(cr, mx, my + hr * 0.16 * p.mouth, hr * 0.13, hr * 0.1 * p.mouth);
    paint::set(cr, Rgb::hex(0xE85A6A));
    cairo_fill(cr);
    if (l.fangs) {
      for (int side : {-1, 1}) {
        // The fangs hang from 0.2 hr times the mouth value above the centre and end at the centre,
        // so they grow as the mouth opens.
        cairo_move_to(cr, mx + side * hr * 0.16, my - hr * 0.2 * p.mouth);
        cairo_line_to(cr, mx + side * hr * 0.08, my - hr * 0.2 * p.mouth);
        cairo_line_to(cr, mx + side * hr * 0.12, my);
        cairo_close_path(cr);
        paint::set(cr, {1, 1, 1});
        cairo_fill(cr);
      }
    }
  } else {
    // y points down, so a positive value pulls the middle of the line down into a smile and a
    // negative one arches it.
    const double curve = p.frown ? -0.15 : 0.18;
    cairo_move_to(cr, mx - hr * 0.25, my);
    cairo_curve_to(cr, mx - hr * 0.1, my + hr * curve, mx + hr * 0.1, my + hr * curve, mx + hr * 0.25, my);
    paint::set(cr, kInk);
    cairo_set_line_width(cr, line * 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  if (p.frown) {
    ellipse(cr, hr * 0.85, -hr * 0.55, hr * 0.1, hr * 0.16);
    paint::set(cr, Rgb::hex(0x8FD8FF), 0.9);
    cairo_fill(cr);
  }
}

// Chains two segments of 14 and 13 units from the shoulder. The elbow angle is subtracted, which
// folds the forearm inwards: with 0.5 and 1.9 the forearm points at -1.4, and the hand ends about
// 6 units inward and 14.5 below the shoulder.
void drawArm(cairo_t* cr, const Look& l, Point shoulder, double angle, double elbow, int side, bool holdsMic) {
  const Point d1 = armDir(angle, side);
  const Point el{shoulder.x + d1.x * 14, shoulder.y + d1.y * 14};
  const Point d2 = armDir(angle - elbow, side);
  const Point hand{el.x + d2.x * 13, el.y + d2.y * 13};
  paint::limb(cr, shoulder.x, shoulder.y, el.x, el.y, l.armW * 1.15, l.top, l.outline);
  paint::limb(cr, el.x, el.y, hand.x, hand.y, l.armW, l.skin, l.outline);
  if (holdsMic) {
    const Point tip{hand.x + d2.x * 8, hand.y + d2.y * 8};
    // The microphone follows the forearm's direction from 2 units behind the hand to beyond it,
    // and goes down before the hand so that the fist covers the grip.
    paint::limb(cr, hand.x - d2.x * 2, hand.y - d2.y * 2, tip.x, tip.y, 2.6, Rgb::hex(0x3A3D46), l.outline * 0.7);
    ellipse(cr, tip.x, tip.y, 3.4, 3.4);
    fillStroke(cr, Rgb::hex(0x70747E), l.outline * 0.8);
    ellipse(cr, tip.x - 1, tip.y - 1, 1.2, 1.2);
    paint::set(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
  }
  ellipse(cr, hand.x, hand.y, l.armW * 0.75, l.armW * 0.75);
  fillStroke(cr, l.skin, l.outline);
}

// Works in the ground frame, where the feet stay near y = 0; bob, lean and stretch move only the
// upper body. hipY is negative, so half of it puts the knees midway up.
void drawLegs(cairo_t* cr, const Look& l, const Pose& p, double hipY) {
  for (int side : {-1, 1}) {
    const double hipX = side * l.torsoW * 0.22;
    const double footX = side * (5 + p.legSpread * 22);
    // Crouching pushes each knee up to 9 units outwards from the line between hip and foot, while
    // the lower hipY shortens the leg.
    const double kneeX = (hipX + footX) / 2 + side * p.crouch * 9;
    const double kneeY = hipY / 2;
    paint::limb(cr, hipX, hipY, kneeX, kneeY, l.legW * 1.1, l.bottom, l.outline);
    paint::limb(cr, kneeX, kneeY, footX, -3, l.legW, l.skirt ? l.skin : l.bottom, l.outline);
    ellipse(cr, footX + side * 2.5, -2.2, l.legW * 1.05, 3.2);
    fillStroke(cr, l.shoes, l.outline);
  }
}

// The origin is at the hips. The body runs from 2 units below them to about 30 above, where
// drawFigure attaches the neck.
void drawTorso(cairo_t* cr, const Look& l) {
  const double w = l.torsoW;
  cairo_move_to(cr, -w * 0.42, 2);
  cairo_line_to(cr, -w * 0.5, -26);
  cairo_curve_to(cr, -w * 0.5, -31, w * 0.5, -31, w * 0.5, -26);
  cairo_line_to(cr, w * 0.42, 2);
  cairo_close_path(cr);
  fillStroke(cr, l.top, l.outline);
  cairo_rectangle(cr, -w * 0.47, -17, w * 0.94, 4.5);
  paint::set(cr, l.stripe);
  cairo_fill(cr);
  // The hem ends 22 to 25 units below the hips. With the hips at -38 that is about -16 to -13, so
  // it hides the knees at -19 and leaves the shins visible.
  if (l.skirt) {
    cairo_move_to(cr, -w * 0.45, -2);
    cairo_line_to(cr, -w * 0.9, 22);
    cairo_curve_to(cr, -w * 0.3, 26, w * 0.3, 26, w * 0.9, 22);
    cairo_line_to(cr, w * 0.45, -2);
    cairo_close_path(cr);
    fillStroke(cr, l.bottom, l.outline);
  }
}
}  // namespace

// Gives a at t = 0 and b at t = 1; t is not clamped, so values outside that range extrapolate. A
// new numeric Pose field needs its own line here, or it will jump at the midpoint instead of
// blending.
Pose lerpPose(const Pose& a, const Pose& b, double t) {
  auto m = [t](double x, double y) { return x + (y - x) * t; };
  // Supplies frown, the one field that cannot be blended: it comes from a below 0.5 and from b
  // from 0.5 on.
  Pose o = t < 0.5 ? a : b;
  o.bob = m(a.bob, b.bob);
  o.lean = m(a.lean, b.lean);
  o.armL = m(a.armL, b.armL);
  o.elbowL = m(a.elbowL, b.elbowL);
  o.armR = m(a.armR, b.armR);
  o.elbowR = m(a.elbowR, b.elbowR);
  o.crouch = m(a.crouch, b.crouch);
  o.legSpread = m(a.legSpread, b.legSpread);
  o.mouth = m(a.mouth, b.mouth);
  o.eyeX = m(a.eyeX, b.eyeX);
  o.eyeY = m(a.eyeY, b.eyeY);
  o.headTilt = m(a.headTilt, b.headTilt);
  o.stretch = m(a.stretch, b.stretch);
  o.squint = m(a.squint, b.squint);
  o.hairLift = m(a.hairLift, b.hairLift);
  return o;
}

void drawFigure(cairo_t* cr, double x, double y, const Look& l, const Pose& p) {
  // Pixels per figure unit: a height of 300 gives 3, and an outline of 1.6 then becomes 4.8 px.
  const double s = l.height / 100.0;
  const double hr = l.headR;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);

  // A full crouch lowers the hips from -38 to -27. The legs get the same value, so the body and
  // legs stay joined.
  const double hipY = -38 + p.crouch * 11;
  drawLegs(cr, l, p, hipY);

  cairo_save(cr);
  // Moving to the hips before rotating makes them the pivot of the lean. The scale after it
  // squashes torso, head and arms together, to 0.95 of their height at bob 1.
  cairo_translate(cr, 0, hipY + p.bob * 3);
  cairo_rotate(cr, p.lean);
  cairo_scale(cr, 1, p.stretch * (1 - p.bob * 0.05));
  const double neckY = -30;
  // Raising the centre by 0.95 hr, less than the head's half-height of 1.04 hr, lets the chin
  // overlap the neck. With hr = 16 the centre is at -47.2 and the crown about 102 units above the
  // ground.
  const Point headC{0, neckY - 2 - hr * 0.95};

  // Hair that hangs behind the body is drawn first.
  cairo_save(cr);
  cairo_translate(cr, headC.x, headC.y);
  cairo_rotate(cr, p.headTilt);
  drawBackHair(cr, l, p, hr);
  if (l.hat == Hat::Hood) {
    ellipse(cr, 0, hr * 0.1, hr * 1.45, hr * 1.5);
    fillStroke(cr, l.hatColor, l.outline);
  }
  cairo_restore(cr);

  drawTorso(cr, l);
  paint::limb(cr, 0, neckY + 2, 0, neckY - 4, l.torsoW * 0.22, l.skin, l.outline);

  // Repeats the head frame used for the back hair. Both must stay the same, or the front and back
  // layers come apart when the head tilts.
  cairo_save(cr);
  cairo_translate(cr, headC.x, headC.y);
  cairo_rotate(cr, p.headTilt);
  if (l.hat == Hat::Hood) {
    ellipse(cr, 0, hr * 0.1, hr * 1.12, hr * 1.16);
    paint::set(cr, l.hatColor.darker(0.45));
    cairo_fill(cr);
  }
  drawFace(cr, l, p, hr);
  drawFrontHair(cr, l, p, hr);
  drawHat(cr, l, hr);
  cairo_restore(cr);

  // The shoulders sit 1.5 units inside the torso's edge. The arms come last so that a raised hand
  // or microphone passes in front of the face.
  const double sx = l.torsoW * 0.5 - 1.5;
  drawArm(cr, l, {-sx, -26}, p.armL, p.elbowL, -1, false);
  drawArm(cr, l, {sx, -26}, p.armR, p.elbowR, 1, l.mic);
  cairo_restore(cr);

  cairo_restore(cr);
}
