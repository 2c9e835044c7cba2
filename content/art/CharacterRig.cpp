/*
 * Turns animation lists into sprite sheet frames and supplies the standing rig and stock poses
 * those lists draw on. buildCharacterSheet first scans every row's offset to size the margins,
 * then asks each row's frame callback for a FrameLook and has the rig draw it with the feet as
 * origin. figureRig wraps drawFigure as such a rig. The pose functions build on idle(0, 1), and
 * the ...Frame functions wrap them with timing and tint. The frame index is the only clock, so a
 * given index gives the same pose each time.
 */
#include "art/CharacterRig.h"

#include <algorithm>
#include <cmath>

void buildCharacterSheet(Sheet& sheet, const Rig& rig, const std::vector<CharacterAnim>& anims, double idleOffsetX,
                         double idleOffsetY, bool mirrorX, double pixelScale) {
  auto shiftOf = [&](const CharacterAnim& a) {
    const double sx = (a.offsetX - idleOffsetX) / pixelScale * (mirrorX ? -1 : 1);
    const double sy = (a.offsetY - idleOffsetY) / pixelScale;
    return std::pair<int, int>{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy))};
  };
  // Starting from 0 keeps room for the unshifted reference pose. In the full boyfriend sheet the y
  // shifts run from -50 to 69, so a 380 px rig gets 499 px frames and the idle feet land at 372 +
  // 50 = 422.
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const CharacterAnim& a : anims) {
    auto [sx, sy] = shiftOf(a);
    minX = std::min(minX, sx);
    maxX = std::max(maxX, sx);
    minY = std::min(minY, sy);
    maxY = std::max(maxY, sy);
  }
  for (const CharacterAnim& a : anims) {
    auto [sx, sy] = shiftOf(a);
    const int w = rig.width + (rig.framePerAnimation ? sx : maxX) - minX;
    const int h = rig.height + (rig.framePerAnimation ? sy : maxY) - minY;
    const double fx = rig.feetX - minX + sx, fy = rig.feetY - minY + sy;
    sheet.addAnimation(a.prefix, a.count, [&](int i) {
      // With hold 2, frames 0 to 3 ask for poses 0, 0, 2, 2, so odd indexes never reach the
      // callback.
      const int held = a.hold > 1 ? (i / a.hold) * a.hold : i;
      const FrameLook f = a.frame(held);
      Canvas c(w, h);
      cairo_t* cr = c.cr();
      if (rig.pixel) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_save(cr);
      cairo_translate(cr, fx + f.dx, fy + f.dy);
      cairo_rotate(cr, f.rotation);
      rig.draw(cr, 0, 0, f);
      cairo_restore(cr);
      // Tints run after the restore, so they ignore the figure's rotation, and the glow comes last
      // to whiten the tint too.
      if (f.tintAmount > 0) paint::tintAll(cr, f.tint, f.tintAmount);
      if (f.glow > 0) paint::tintAll(cr, {1, 1, 1}, f.glow);
      return c;
    });
  }
}

Rig figureRig(const Look& look, int width, int height, bool pixel) {
  Rig r;
  // Wide enough for an outstretched arm while leaning.
  r.width = std::max(width, static_cast<int>((look.torsoW + 84) * look.height / 100.0));
  r.height = height;
  r.feetX = r.width / 2.0;
  r.feetY = height - (pixel ? 1 : 8);
  r.pixel = pixel;
  // Copies the look, since callers pass temporaries that are gone before the rig draws.
  r.draw = [look](cairo_t* cr, double x, double y, const FrameLook& f) { drawFigure(cr, x, y, look, f.pose); };
  return r;
}

namespace poses {

Pose idle(int i, int count) {
  Pose p;
  // A count of 1 gives t = 0, the low beat pose the other poses start from.
  const double t = count > 1 ? double(i) / (count - 1) : 0;
  p.bob = 1.0 - t;  // hits the beat at frame 0, then rises
  p.armL = 0.3 + 0.1 * (1 - t);
  p.elbowL = 0.4;
  p.armR = 0.9;
  p.elbowR = 2.6;
  p.hairLift = 0.2 * t;
  return p;
}

static Pose target(Dir d) {
  Pose p = idle(0, 1);
  p.bob = 0;
  p.mouth = 0.85;
  switch (d) {
    case Dir::Left:
      p.lean = -0.16;
      p.armL = 1.6;
      p.elbowL = -0.15;
      p.armR = 1.0;
      p.elbowR = 2.75;
      p.eyeX = -1;
      p.legSpread = 0.34;
      p.headTilt = -0.1;
      break;
    case Dir::Right:
      p.lean = 0.16;
      p.armR = 1.55;
      p.elbowR = 0.15;
      p.armL = 0.7;
      p.elbowL = 1.7;
      p.eyeX = 1;
      p.legSpread = 0.34;
      p.headTilt = 0.1;
      break;
    case Dir::Up:
      p.stretch = 1.08;
      p.armL = 2.75;
      p.elbowL = 0.15;
      p.armR = 1.1;
      p.elbowR = 2.8;
      p.eyeY = -1;
      p.headTilt = -0.05;
      p.mouth = 1.0;
      p.hairLift = 0.5;
      break;
    case Dir::Down:
      p.crouch = 0.8;
      p.bob = 1.0;
      p.armL = 0.55;
      p.elbowL = -0.3;
      p.armR = 1.1;
      p.elbowR = 2.8;
      p.eyeY = 1;
      p.legSpread = 0.45;
      p.mouth = 0.7;
      break;
  }
  return p;
}

Pose sing(Dir d, double k) { return lerpPose(idle(0, 1), target(d), k); }

Pose miss(Dir d) {
  Pose p = lerpPose(idle(0, 1), target(d), 0.55);
  p.frown = true;
  p.mouth = 0.3;
  // The blend takes bob from 1 to 0.45 for most directions, so this floor keeps a miss slumped;
  // Down has 1 at both ends and stays there.
  p.bob = std::max(p.bob, 0.7);
  p.squint = 0.35;
  p.eyeY = 0.6;
  return p;
}

Pose hey() {
  Pose p = idle(0, 1);
  p.bob = 0;
  p.armL = 2.8;
  p.elbowL = 0.35;
  p.armR = 2.7;
  p.elbowR = 0.35;
  p.mouth = 1.0;
  p.squint = 0.55;
  p.stretch = 1.06;
  p.legSpread = 0.35;
  return p;
}

Pose scared(int i) {
  Pose p = idle(0, 1);
  p.bob = 0.6;
  p.armL = 2.1;
  p.elbowL = 2.2;
  p.armR = 2.1;
  p.elbowR = 2.2;
  p.frown = true;
  p.mouth = 0.35;
  // Eyes flip on parity, so a row using this needs hold 1 or they freeze.
  p.eyeX = (i % 2) ? 0.6 : -0.6;
  p.legSpread = 0.3;
  p.crouch = 0.25;
  return p;
}

FrameLook singFrame(Dir d, int i) {
  FrameLook f;
  f.pose = sing(d, i < 2 ? 1.22 : 1.0);
  return f;
}

FrameLook missFrame(Dir d, int i) {
  FrameLook f;
  f.pose = miss(d);
  f.pose.bob += i < 2 ? 0.2 : 0;
  f.tintAmount = 0.38;
  f.tint = {0.32, 0.36, 0.95};
  return f;
}

FrameLook idleFrame(int i, int count) {
  FrameLook f;
  f.pose = idle(i, count);
  return f;
}

}  // namespace poses
