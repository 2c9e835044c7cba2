#pragma once
// Small drawing vocabulary shared by all art: colours, outlined shapes, gradients, text.
#include <cairo.h>

#include <cstdint>
#include <string>

struct Rgb {
  double r = 0, g = 0, b = 0;
  static Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
  Rgb mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
  Rgb darker(double t = 0.3) const { return mix({0, 0, 0}, t); }
  Rgb lighter(double t = 0.3) const { return mix({1, 1, 1}, t); }
};

namespace paint {
void set(cairo_t* cr, const Rgb& c, double alpha = 1.0);
// Fills the current path with c and strokes it with the outline colour (keeps nothing).
void fillStroke(cairo_t* cr, const Rgb& c, double line, const Rgb& outline = {0.06, 0.05, 0.1});
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with a gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const Rgb& top, const Rgb& bottom);
void radialGlow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha);
// Thick rounded line (limbs, poles).
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c, double outline);
// Five-pointed star, sparkles and similar accents.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);

enum class Face { Sans, SansBold, Serif, Mono };
void selectFont(cairo_t* cr, Face face, double size);
// Text whose ink box is centred on (cx, cy), filled with fill and edged with a thick outline.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Face face,
                  const Rgb& fill, const Rgb& outline, double outlineWidth);
// Tints everything drawn so far towards c by amount, keeping alpha (miss and silhouette looks).
void tintAll(cairo_t* cr, const Rgb& c, double amount);
// Deterministic pseudo random numbers for scattering props.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  double next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xFFFFFF) / double(0x1000000);
  }
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint32_t s_;
};
}  // namespace paint
