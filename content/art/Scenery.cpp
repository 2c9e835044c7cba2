/*
 * Draws reusable backdrop pieces straight onto a caller's cairo context, with y growing downwards
 * and later shapes covering earlier ones. The scattered pieces build a local generator from the
 * given seed, so equal arguments repeat the same picture and nothing is remembered between calls.
 * Each random draw advances that generator, so adding, dropping or reordering one shifts all that
 * follow. The source colour, and in places the line width, stay changed on the context afterwards.
 */
#include "art/Scenery.h"

#include <cmath>

namespace scenery {

void stars(cairo_t* cr, double w, double h, int count, uint32_t seed, double alpha) {
  paint::Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(0.8, 2.6);
    paint::ellipse(cr, x, y, r, r);
    paint::set(cr, {1, 1, 0.95}, alpha * rng.range(0.4, 1.0));
    cairo_fill(cr);
  }
}

// Buildings run left to right from x = -20, so the left edge cuts into the first one. With bodies
// false the walls are not painted but their random draws still happen, so otherwise equal
// arguments put the windows in the same places.
void skyline(cairo_t* cr, double w, double baseY, double minH, double maxH, const Rgb& body, const Rgb& window,
             double lit, uint32_t seed, bool bodies) {
  paint::Rng rng(seed);
  double x = -20;
  while (x < w) {
    const double bw = rng.range(70, 190), bh = rng.range(minH, maxH);
    cairo_rectangle(cr, x, baseY - bh, bw, bh + 2);
    paint::set(cr, body.mix({0, 0, 0}, rng.range(0, 0.25)));
    if (rng.next() < 0.3) cairo_rectangle(cr, x + bw * 0.4, baseY - bh - 30, 6, 30);
    // Dropping the path matters: a leftover wall or mast would join the first lit pane and be
    // filled in the window colour.
    if (bodies)
      cairo_fill(cr);
    else
      cairo_new_path(cr);
    // Panes are 9 by 12, so these limits keep them above the baseline and at least 5 px inside the
    // right wall.
    for (double wy = baseY - bh + 14; wy < baseY - 12; wy += 22)
      for (double wx = x + 10; wx < x + bw - 14; wx += 18) {
        // An unlit pane uses one random draw and a lit one two, so changing lit also rearranges
        // the buildings that follow.
        if (rng.next() > lit) continue;
        cairo_rectangle(cr, wx, wy, 9, 12);
        paint::set(cr, window, rng.range(0.5, 1.0));
        cairo_fill(cr);
      }
    x += bw + rng.range(4, 24);
  }
}

void crowd(cairo_t* cr, double x0, double x1, double baseY, double size, double bop, uint32_t seed, bool festive) {
  paint::Rng rng(seed);
  const Rgb shirts[] = {Rgb::hex(0xE84A5F), Rgb::hex(0x2A9D8F), Rgb::hex(0xF4A261), Rgb::hex(0x6A4C93),
                        Rgb::hex(0x1982C4), Rgb::hex(0x8AC926), Rgb::hex(0xFFCA3A)};
  const Rgb hairs[] = {Rgb::hex(0x2B1B12), Rgb::hex(0x6B3E1E), Rgb::hex(0xE9C46A), Rgb::hex(0x111111),
                       Rgb::hex(0xB5651D)};
  const Rgb skins[] = {Rgb::hex(0xF2C9A0), Rgb::hex(0xC68B59), Rgb::hex(0x8D5524), Rgb::hex(0xFFDBAC)};
  for (double x = x0; x < x1; x += size * rng.range(0.85, 1.15)) {
    const double phase = rng.next();
    // A positive dy lowers the figure: at size 120 and bop 1 it sinks 14.4 or 8.64 px, depending
    // on phase.
    const double dy = bop * size * 0.12 * (phase < 0.5 ? 1 : 0.6);
    const double h = size * rng.range(0.95, 1.2);
    // The modulo keeps the index in the table even if the scaled draw reaches 7.
    const Rgb shirt = shirts[static_cast<int>(rng.next() * 7) % 7];
    const double top = baseY - h + dy;
    // The body ends 0.45 * size + dy below baseY, so the canvas edge or a later shape has to hide
    // its lower end.
    paint::roundedRect(cr, x - size * 0.42, top + size * 0.45, size * 0.84, h, size * 0.3);
    paint::fillStroke(cr, shirt, size * 0.04);
    paint::ellipse(cr, x, top + size * 0.25, size * 0.26, size * 0.28);
    paint::fillStroke(cr, skins[static_cast<int>(rng.next() * 4) % 4], size * 0.04);
    paint::ellipse(cr, x, top + size * 0.1, size * 0.27, size * 0.15);
    paint::set(cr, hairs[static_cast<int>(rng.next() * 5) % 5]);
    cairo_fill(cr);
    if (festive && rng.next() < 0.4) {
      cairo_move_to(cr, x - size * 0.25, top + size * 0.05);
      cairo_line_to(cr, x + size * 0.3, top - size * 0.3);
      cairo_line_to(cr, x + size * 0.25, top + size * 0.05);
      cairo_close_path(cr);
      paint::fillStroke(cr, Rgb::hex(0xD81E2C), size * 0.03);
    }
    if (bop > 0.5 && rng.next() < 0.5) {
      paint::limb(cr, x + size * 0.35, top + size * 0.6, x + size * 0.55, top - size * 0.1, size * 0.14, shirt, size * 0.03);
    }
  }
}

// Fills from the origin, so a caller wanting the floor elsewhere must translate first.
void planks(cairo_t* cr, double w, double h, const Rgb& wood) {
  paint::verticalGradient(cr, 0, 0, w, h, wood.lighter(0.1), wood.darker(0.45));
  cairo_set_line_width(cr, 3);
  for (int i = 1; i < 8; ++i) {
    const double y = h * (1 - std::pow(1 - i / 8.0, 1.6));
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    paint::set(cr, wood.darker(0.55), 0.6);
    cairo_stroke(cr);
  }
  for (int i = -20; i <= 20; ++i) {
    // Seams spread from w/30 apart at the top to w/14 at the bottom; the outer ones start beyond
    // both edges so the full width is covered.
    cairo_move_to(cr, w / 2 + i * w / 30, 0);
    cairo_line_to(cr, w / 2 + i * w / 14, h);
    paint::set(cr, wood.darker(0.5), 0.35);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 0, w, 10);
  paint::set(cr, wood.lighter(0.4));
  cairo_fill(cr);
}

void pineTree(cairo_t* cr, double cx, double baseY, double w, double h, const Rgb& leaves, bool decorated,
              uint32_t seed) {
  cairo_rectangle(cr, cx - w * 0.06, baseY - h * 0.12, w * 0.12, h * 0.12);
  paint::fillStroke(cr, Rgb::hex(0x5A3A1E), 4);
  const int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    const double ty = baseY - h * 0.1 - t * h * 0.17;
    const double tw = w * (1 - t * 0.17) / 2;
    cairo_move_to(cr, cx - tw, ty);
    cairo_line_to(cr, cx, ty - h * 0.3);
    cairo_line_to(cr, cx + tw, ty);
    cairo_close_path(cr);
    paint::fillStroke(cr, leaves.mix(leaves.lighter(0.3), t / 6.0), 4);
  }
  // The generator starts after this return, so seed has no effect on an undecorated tree.
  if (!decorated) return;
  paint::Rng rng(seed);
  const Rgb balls[] = {Rgb::hex(0xFF3040), Rgb::hex(0xFFD040), Rgb::hex(0x40A0FF), Rgb::hex(0xF0F0F0)};
  for (int i = 0; i < 40; ++i) {
    const double fy = rng.range(0.15, 0.9);
    const double y = baseY - h * 0.1 - fy * h * 0.8;
    // Narrows the spread with height: 0.36 * w at fy 0.15, about 0.04 * w at 0.9.
    const double half = w * 0.5 * (1 - fy) * 0.85;
    const double x = cx + rng.range(-half, half);
    paint::ellipse(cr, x, y, w * 0.025, w * 0.025);
    paint::fillStroke(cr, balls[i % 4], 2);
  }
  paint::star(cr, cx, baseY - h * 0.98, w * 0.09, w * 0.04, 5, 0);
  paint::fillStroke(cr, Rgb::hex(0xFFE04A), 3);
}

void snowBank(cairo_t* cr, double w, double h, double topY, uint32_t seed, const Rgb& snow) {
  paint::Rng rng(seed);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, topY);
  // When w is a multiple of 120 the last ridge point lies on the right edge; otherwise the outline
  // slants from it to the bottom corner.
  for (double x = 0; x <= w; x += 120) cairo_line_to(cr, x, topY + rng.range(-25, 25));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, topY, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, snow.r, snow.g, snow.b);
  const Rgb d = snow.darker(0.25);
  cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Needs folds of at least 1, because stop offsets divide by folds * 2. Even stops are dark, so
// both edges end in shadow.
void curtain(cairo_t* cr, double x, double y, double w, double h, const Rgb& velvet, int folds) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  for (int i = 0; i <= folds * 2; ++i) {
    const Rgb c = (i % 2) ? velvet.lighter(0.18) : velvet.darker(0.45);
    cairo_pattern_add_color_stop_rgb(g, double(i) / (folds * 2), c.r, c.g, c.b);
  }
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace scenery
