#pragma once
// The lane arrow shape and lane colours, shared by note sheets, menus and icons.
#include <cairo.h>

#include "art/Paint.h"

namespace arrows {
// Lane 0 left (purple), 1 down (cyan), 2 up (green), 3 right (red).
Rgb laneColor(int lane);
// Arrow of the lane centred on (cx, cy), size = its full extent.
void path(cairo_t* cr, int lane, double cx, double cy, double size);
void drawNote(cairo_t* cr, int lane, double cx, double cy, double size, const Rgb& fill, double line);
}  // namespace arrows
