// Arrow notes, hold pieces and receptors, smooth and pixel.
#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/Arrows.h"
#include "art/Sheet.h"

namespace {
// Draws the note graphics on cairo canvases and hands them to the content tree through two jobs.
// The small helpers each return one finished frame, which noteSheet collects into a named sheet;
// pixelNotes instead paints cells straight into two fixed grids. A lane index from 0 to 3 ties
// everything together: it selects the arrow, its colour and the entry in each name table, so the
// tables must keep the same order.
const char* kColorNames[4] = {"purple", "blue", "green", "red"};
const char* kDirUpper[4] = {"LEFT", "DOWN", "UP", "RIGHT"};
const char* kDirLower[4] = {"left", "down", "up", "right"};
const Rgb kReceptorGrey = Rgb::hex(0x87A3AD);

Canvas noteHead(int lane) {
  Canvas c(160, 160);
  arrows::drawNote(c.cr(), lane, 80, 80, 150, arrows::laneColor(lane), 5);
  return c;
}

// The body is drawn past the canvas on purpose. A middle piece spans y -2 to 38 on a 36 px canvas,
// so its 4 px outline falls outside at top and bottom and stacked pieces show no seam. An end
// piece hides its upper corners above y -2 and shows only the lower ones.
Canvas holdPiece(int lane, bool end) {
  Canvas c(50, end ? 64 : 36);
  cairo_t* cr = c.cr();
  const Rgb col = arrows::laneColor(lane);
  if (end) {
    paint::roundedRect(cr, 7, -20, 36, 78, 18);
  } else {
    cairo_rectangle(cr, 7, -2, 36, 40);
  }
  paint::set(cr, col.lighter(0.15));
  cairo_fill_preserve(cr);
  paint::set(cr, {0.05, 0.04, 0.09});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_rectangle(cr, 15, 0, 8, end ? 50 : 36);
  paint::set(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
  return c;
}

Canvas receptor(int lane, const Rgb& fill, double size, int frameSize, double center, double glow) {
  Canvas c(frameSize, frameSize);
  cairo_t* cr = c.cr();
  // The glow goes down before the arrow so that it shows only around it: size 150 gives a radius
  // of 93, past the arrow's half size of 75.
  if (glow > 0) paint::radialGlow(cr, center, center, size * 0.62, fill.lighter(0.5), glow);
  arrows::drawNote(cr, lane, center, center, size, fill, 5);
  return c;
}

void noteSheet(ContentTree& tree) {
  Sheet sheet;
  // Heads first: the first frame's width (160) sets the note scale.
  for (int lane = 0; lane < 4; ++lane) sheet.addFrame(std::string(kColorNames[lane]) + "00000", sheet.addImage(noteHead(lane), false));
  for (int lane = 0; lane < 4; ++lane) {
    const std::string color = kColorNames[lane];
    // Lane 0 does not follow the colour pattern: it gives "pruple end hold0000", where lane 1
    // gives "blue hold end0000".
    const std::string endName = lane == 0 ? "pruple end hold" : color + " hold end";
    sheet.addFrame(endName + "0000", sheet.addImage(holdPiece(lane, true), false));
    sheet.addFrame(color + " hold piece0000", sheet.addImage(holdPiece(lane, false), false));
  }
  for (int lane = 0; lane < 4; ++lane) {
    sheet.addFrame(std::string("arrow") + kDirUpper[lane] + "0000",
                   sheet.addImage(receptor(lane, kReceptorGrey, 150, 160, 80, 0), false));
    const Rgb col = arrows::laneColor(lane);
    sheet.addAnimation(std::string(kDirLower[lane]) + " press", 4, [&](int i) {
      const double size = 132 + i * 4;
      return receptor(lane, kReceptorGrey.mix(col, 0.55).darker(0.1), size, 160, 80, 0);
    });
    // Confirm frames are larger and drawn up-left of centre: the game shifts them by 13 px.
    sheet.addAnimation(std::string(kDirLower[lane]) + " confirm", 4, [&](int i) {
      // Frames 0 to 3 shrink through 162, 158, 154 and 150 while the glow fades from 0.9 to 0.45.
      const double size = 162 - i * 4;
      Canvas c = receptor(lane, col.lighter(0.35 - i * 0.08), size, 200, 81, 0.9 - i * 0.15);
      return c;
    });
  }
  sheet.write(tree, "shared", "NOTE_assets");
}

void pixelArrow(cairo_t* cr, int lane, double ox, double oy, const Rgb& fill, double size = 15) {
  // Half of a 17 px cell is 8.5, so the arrow sits in the middle of the cell whose corner is (ox,
  // oy).
  arrows::path(cr, lane, ox + 8.5, oy + 8.5, size);
  paint::set(cr, fill);
  cairo_fill_preserve(cr);
  paint::set(cr, {0.05, 0.04, 0.09});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void pixelNotes(ContentTree& tree) {
  Canvas grid(17 * 4, 17 * 5);
  cairo_t* cr = grid.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int lane = 0; lane < 4; ++lane) {
    const Rgb col = arrows::laneColor(lane);
    const double x = lane * 17;
    pixelArrow(cr, lane, x, 0, kReceptorGrey);
    pixelArrow(cr, lane, x, 17, col);
    pixelArrow(cr, lane, x, 34, kReceptorGrey.mix(col, 0.5), 13);
    pixelArrow(cr, lane, x, 51, col.lighter(0.5));
    pixelArrow(cr, lane, x, 68, col.lighter(0.2), 14);
  }
  writeImage(tree, "week6", "retro/pixelUI/arrows-pixels", grid);

  Canvas ends(7 * 4, 6 * 2);
  cr = ends.cr();
  // Antialiasing belongs to the context, so the second canvas needs it switched off again.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int lane = 0; lane < 4; ++lane) {
    const Rgb col = arrows::laneColor(lane);
    cairo_rectangle(cr, lane * 7 + 1, 0, 5, 6);
    paint::set(cr, col);
    cairo_fill(cr);
    cairo_rectangle(cr, lane * 7 + 2, 0, 1, 6);
    paint::set(cr, col.lighter(0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, lane * 7 + 1, 6, 5, 4);
    // This narrower row rounds off the tail; both rectangles form one path and share the fill
    // below.
    cairo_rectangle(cr, lane * 7 + 2, 10, 3, 1);
    paint::set(cr, col);
    cairo_fill(cr);
  }
  writeImage(tree, "week6", "retro/pixelUI/arrowEnds", ends);
}
}  // namespace

void addNoteJobs(ArtJobs& jobs) {
  jobs.push_back({"NOTE_assets", noteSheet});
  jobs.push_back({"pixel notes", pixelNotes});
}
