/*
 * Draws centred text in layers, shadow, outline, then gradient, either onto a given context or
 * onto a canvas measured to fit it.
 */
#include "art/Lettering.h"

#include <cmath>

void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, const Lettering& st) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, st.tilt);
  paint::selectFont(cr, st.face, st.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  const double x = -e.width / 2 - e.x_bearing, y = -e.height / 2 - e.y_bearing;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (st.shadow > 0) {
    cairo_move_to(cr, x + st.size * 0.05, y + st.size * 0.07);
    cairo_text_path(cr, text.c_str());
    paint::set(cr, {0.02, 0.0, 0.06}, st.shadow);
    cairo_set_line_width(cr, st.outlineWidth);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Stroked before the fill, so the gradient covers the inner half and half of outlineWidth shows.
  if (st.outlineWidth > 0) {
    paint::set(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth);
    cairo_stroke_preserve(cr);
  }
  paint::fillVertical(cr, -e.height / 2, e.height / 2, st.top, st.bottom);
  cairo_restore(cr);
}

Canvas letteringCanvas(const std::string& text, const Lettering& st, int pad) {
  // Measuring text needs a context, so a tiny throwaway canvas provides one.
  Canvas probe(4, 4);
  paint::selectFont(probe.cr(), st.face, st.size);
  cairo_text_extents_t e;
  cairo_text_extents(probe.cr(), text.c_str(), &e);
  const double extra = st.outlineWidth + st.size * 0.08 + pad;
  const double w0 = std::max(e.width, e.x_advance * 0.6) + 2 * extra, h0 = e.height + 2 * extra;
  const double c = std::abs(std::cos(st.tilt)), s = std::abs(std::sin(st.tilt));
  // The bounding box of the tilted rectangle: 400 by 100 at a tilt of 0.1 needs 408 by 140.
  const int w = static_cast<int>(std::ceil(w0 * c + h0 * s)), h = static_cast<int>(std::ceil(w0 * s + h0 * c));
  Canvas out(std::max(w, 8), std::max(h, 8));
  drawLettering(out.cr(), text, out.width() / 2.0, out.height() / 2.0, st);
  return out;
}
