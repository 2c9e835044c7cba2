#pragma once
// Reusable scenery pieces: skies, skylines, crowds, floors, trees.
#include <cairo.h>

#include "art/Paint.h"

namespace scenery {
void stars(cairo_t* cr, double w, double h, int count, uint32_t seed, double alpha = 1.0);
// Building silhouettes along a baseline, with window grids; lit = fraction of windows lit.
void skyline(cairo_t* cr, double w, double baseY, double minH, double maxH, const Rgb& body, const Rgb& window,
             double lit, uint32_t seed, bool bodies = true);
// A row of simple audience members (head and shoulders) bobbing by bop 0..1.
void crowd(cairo_t* cr, double x0, double x1, double baseY, double size, double bop, uint32_t seed,
           bool festive = false);
void planks(cairo_t* cr, double w, double h, const Rgb& wood);
void pineTree(cairo_t* cr, double cx, double baseY, double w, double h, const Rgb& leaves, bool decorated,
              uint32_t seed);
void snowBank(cairo_t* cr, double w, double h, double topY, uint32_t seed, const Rgb& snow);
void curtain(cairo_t* cr, double x, double y, double w, double h, const Rgb& velvet, int folds);
}  // namespace scenery
