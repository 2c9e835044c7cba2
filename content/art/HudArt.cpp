// Health bar, rating words, combo digits and the count-in, smooth and pixel.
#include <cmath>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/Paint.h"
#include "art/Sheet.h"

namespace {

// Tilt is in radians, and a negative value raises the right end of the word. Pixel words ignore
// it.
struct WordStyle {
  Rgb top, bottom;
  double tilt = -0.06;
};

// A chunky tilted word with a gradient, a dark outline and a drop shadow.
Canvas word(const std::string& text, int w, int h, double size, const WordStyle& st, bool pixel = false) {
  // The caller fixes the canvas size and nothing is fitted to it, so a longer text or larger size
  // needs a wider canvas or its ends are cut off.
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  if (pixel) {
    // cairo keeps separate smoothing settings for shapes and for glyphs, so both are switched off.
    // The context copies the font options, which is why they can be destroyed right after being
    // set.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_FULL);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
  }
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, pixel ? 0 : st.tilt);
  paint::selectFont(cr, pixel ? paint::Face::Mono : paint::Face::SansBold, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the visible ink, not the advance box. With a height of 80 and a y bearing of -80, y
  // becomes 40 and the ink runs from -40 to 40.
  const double x = -e.width / 2 - e.x_bearing, y = -e.height / 2 - e.y_bearing;
  // Half of this stroke lies outside the letters and the gradient later covers the inner half: at
  // size 110 it is 17.6 wide and shows as a rim of about 8.8 px.
  const double line = pixel ? 2 : size * 0.16;
  if (!pixel) {
    cairo_move_to(cr, x + size * 0.06, y + size * 0.08);
    cairo_text_path(cr, text.c_str());
    paint::set(cr, {0.05, 0.02, 0.1}, 0.55);
    cairo_set_line_width(cr, line);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  paint::set(cr, {0.06, 0.04, 0.1});
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  paint::fillVertical(cr, -e.height / 2, e.height / 2, st.top, st.bottom);
  if (!pixel) {
    // Lays the letters out again as a clip, which confines the gloss rectangle to their shapes.
    // The clip is never lifted, so this has to stay the last drawing step.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_clip(cr);
    // A gloss band over the upper part of the letters.
    cairo_rectangle(cr, -w, -e.height / 2 - line, 2 * w, e.height * 0.38 + line);
    paint::set(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
  }
  return c;
}

// Each style gives the top colour, bottom colour and tilt. kGood also serves the combo word and
// kSick the final count-in word.
const WordStyle kSick{Rgb::hex(0xFFF27A), Rgb::hex(0xFF9A1A), -0.08};
const WordStyle kGood{Rgb::hex(0x9AF5FF), Rgb::hex(0x2A8CF0), -0.05};
const WordStyle kBad{Rgb::hex(0xD6B0FF), Rgb::hex(0x7A3AC8), 0.04};
const WordStyle kShit{Rgb::hex(0xC8A070), Rgb::hex(0x6A4420), 0.08};
const WordStyle kDigit{Rgb::hex(0xFFFFFF), Rgb::hex(0xB8C8FF), 0};
const WordStyle kCount{Rgb::hex(0xFFFFFF), Rgb::hex(0xFF6AB0), -0.05};

Canvas healthBar() {
  Canvas c(601, 19);
  cairo_t* cr = c.cr();
  // The half-pixel inset puts the bar's edge on the centres of the outermost pixels of the 601 by
  // 19 canvas.
  paint::roundedRect(cr, 0.5, 0.5, 600, 18, 6);
  paint::set(cr, {0.04, 0.03, 0.07});
  cairo_fill_preserve(cr);
  paint::set(cr, {1, 1, 1}, 0.85);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return c;
}

void hud(ContentTree& tree) {
  writeImage(tree, "shared", "healthBar", healthBar());
  writeImage(tree, "shared", "sick", word("SICK!!", 420, 170, 110, kSick));
  writeImage(tree, "shared", "good", word("GOOD!", 400, 160, 104, kGood));
  writeImage(tree, "shared", "bad", word("BAD", 320, 150, 104, kBad));
  writeImage(tree, "shared", "shit", word("UGH...", 380, 150, 96, kShit));
  writeImage(tree, "shared", "combo", word("COMBO", 330, 120, 76, kGood));
  // The ten digits share one canvas size and are centred in it, so changing a digit does not
  // change the image's dimensions.
  for (int d = 0; d < 10; ++d)
    writeImage(tree, "shared", "num" + std::to_string(d), word(std::to_string(d), 96, 124, 112, kDigit));
  writeImage(tree, "shared", "ready", word("READY?", 620, 260, 150, kCount));
  writeImage(tree, "shared", "set", word("SET...", 560, 260, 150, kCount));
  writeImage(tree, "shared", "go", word("GO!!", 520, 280, 190, kSick));
}

// The same words at a few dozen pixels across. The final true argument selects the hard-edged,
// untilted drawing, which needs short texts at these sizes.
void pixelHud(ContentTree& tree) {
  const std::string dir = "retro/pixelUI/";
  writeImage(tree, "week6", dir + "sick-pixel", word("SICK!", 60, 22, 16, kSick, true));
  writeImage(tree, "week6", dir + "good-pixel", word("GOOD", 52, 22, 16, kGood, true));
  writeImage(tree, "week6", dir + "bad-pixel", word("BAD", 42, 22, 16, kBad, true));
  writeImage(tree, "week6", dir + "shit-pixel", word("UGH", 42, 22, 16, kShit, true));
  writeImage(tree, "week6", dir + "combo-pixel", word("COMBO", 56, 20, 14, kGood, true));
  for (int d = 0; d < 10; ++d)
    writeImage(tree, "week6", dir + "num" + std::to_string(d) + "-pixel", word(std::to_string(d), 12, 14, 14, kDigit, true));
  writeImage(tree, "week6", dir + "ready-pixel", word("READY", 64, 24, 18, kCount, true));
  writeImage(tree, "week6", dir + "set-pixel", word("SET", 44, 24, 18, kCount, true));
  writeImage(tree, "week6", dir + "date-pixel", word("GO!", 40, 24, 20, kSick, true));
}

}  // namespace

// Only registers the two functions; nothing is drawn until a job is called with a content tree.
void addHudJobs(ArtJobs& jobs) {
  jobs.push_back({"hud", hud});
  jobs.push_back({"pixel hud", pixelHud});
}
