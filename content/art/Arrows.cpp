/*
 * Builds the arrow outline for a lane and paints it as a note in three layers: dark outline,
 * gradient fill, thin white edge.
 */
#include "art/Arrows.h"

#include <cmath>

namespace arrows {

Rgb laneColor(int lane) {
  static const Rgb colors[4] = {Rgb::hex(0xB24CF0), Rgb::hex(0x22C8F4), Rgb::hex(0x2EE062), Rgb::hex(0xF53A4A)};
  // The mask wraps any lane into 0 to 3, so 5 takes the colour of lane 1.
  return colors[lane & 3];
}

void path(cairo_t* cr, int lane, double cx, double cy, double size) {
  static const double rotation[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};
  const double u = size / 120.0;
  // Points of an upward arrow in a 120-unit box.
  static const double pts[][2] = {{0, -58}, {56, -4}, {56, 10}, {42, 14}, {20, -6}, {20, 50},
                                  {10, 58}, {-10, 58}, {-20, 50}, {-20, -6}, {-42, 14}, {-56, 10}, {-56, -4}};
  // Restoring undoes the transform but keeps the path, so callers stroke it with line widths in
  // their own units, not scaled by the arrow size.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rotation[lane & 3]);
  cairo_scale(cr, u, u);
  cairo_new_path(cr);
  for (size_t i = 0; i < sizeof pts / sizeof pts[0]; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void drawNote(cairo_t* cr, int lane, double cx, double cy, double size, const Rgb& fill, double line) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path(cr, lane, cx, cy, size);
  paint::set(cr, {0.05, 0.04, 0.09});
  // This stroke goes down first because the fill then covers its inner half, leaving the outer
  // half as a rim.
  cairo_set_line_width(cr, line * 2.2);
  cairo_stroke(cr);
  // cairo_stroke consumed the path, so it is built again.
  path(cr, lane, cx, cy, size);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - size / 2, cx, cy + size / 2);
  const Rgb top = fill.lighter(0.35), bottom = fill.darker(0.2);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  paint::set(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, line * 0.6);
  cairo_stroke(cr);
}

}  // namespace arrows
