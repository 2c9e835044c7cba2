/*
 * Wraps cairo calls into shapes, fills, glows and text that work on the caller's context. Path
 * builders such as roundedRect, ellipse and star only add to the current path, and a later fill or
 * stroke consumes it. Colour, line width, cap and join set here mostly stay on the context
 * afterwards, so callers should set what they depend on; outlinedText and tintAll restore the
 * state they change.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

void set(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillStroke(cairo_t* cr, const Rgb& c, double line, const Rgb& outline) {
  set(cr, c);
  if (line <= 0) {
    cairo_fill(cr);
    return;
  }
  // The path must survive the fill because the stroke follows the same edge. Half the line lies
  // inside the shape: a line of 6 covers 3 px of the fill.
  cairo_fill_preserve(cr);
  set(cr, outline);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so that opposite corners can't overlap: 20 by 10 with
  // r 8 uses 5.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state and stop all later drawing. Nothing is
  // added to the path in this case.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring the matrix keeps the path but drops the scale, so a later stroke has even width.
  cairo_restore(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference, so only the local one is released here; the gradient
  // remains the current source.
  cairo_pattern_destroy(p);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const Rgb& top, const Rgb& bottom) {
  cairo_rectangle(cr, x, y, w, h);
  fillVertical(cr, y, y + h, top, bottom);
}

void radialGlow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  // The arc would be joined by a line to any current point, so call this with no path pending.
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (outline > 0) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, {0.06, 0.05, 0.1});
    // The outline is a wider line underneath: width 10 with outline 3 strokes 16, leaving 3 px
    // visible on each side and around the round ends.
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, so 5 points give 10 corners 36 degrees apart. Subtracting
    // a quarter turn puts the first tip at the top when rotation (in radians) is 0.
    const double a = rotation + M_PI * i / points - M_PI / 2;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void selectFont(cairo_t* cr, Face face, double size) {
  switch (face) {
    case Face::Sans: cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL); break;
    case Face::SansBold: cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD); break;
    // Serif and Mono are bold too, although only SansBold says so in its name.
    case Face::Serif: cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD); break;
    case Face::Mono: cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD); break;
  }
  cairo_set_font_size(cr, size);
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Face face,
                  const Rgb& fill, const Rgb& outline, double outlineWidth) {
  cairo_save(cr);
  selectFont(cr, face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearings lead from the text origin to the ink. With cx 100, width 40 and x_bearing 2 the
  // origin is 78, so the ink runs from 80 to 120.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    set(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking first lets the fill cover the inner half of the outline, which keeps the letters at
    // full weight.
    cairo_stroke_preserve(cr);
  }
  set(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void tintAll(cairo_t* cr, const Rgb& c, double amount) {
  cairo_save(cr);
  // ATOP paints only where something is already drawn, so empty pixels stay transparent; call this
  // after the figure is complete.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  set(cr, c, amount);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace paint
