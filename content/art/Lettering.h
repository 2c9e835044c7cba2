#pragma once
// Big display lettering used by logos, menu items and the bitmap font.
#include <string>

#include "art/Canvas.h"
#include "art/Paint.h"

struct Lettering {
  Rgb top{1, 1, 1}, bottom{0.8, 0.8, 0.9};
  Rgb outline{0.06, 0.04, 0.1};
  double size = 80;
  double outlineWidth = 12;
  double tilt = 0;
  paint::Face face = paint::Face::SansBold;
  double shadow = 0.5;
};

// Draws text centred at (cx, cy) with a gradient fill, outline and drop shadow.
void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, const Lettering& st);
// The text on its own canvas with the given padding around its ink.
Canvas letteringCanvas(const std::string& text, const Lettering& st, int pad = 8);
