// Dialogue boxes, portraits, the pointer hand and the story intro sprite.
#include <cmath>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/CastRigs.h"
#include "art/Sheet.h"

namespace {

using paint::set;

// The setting belongs to the canvas's drawing context, so later fills and strokes on it have hard
// edges without setting it again.
Canvas pixelCanvas(int w, int h) {
  Canvas c(w, h);
  cairo_set_antialias(c.cr(), CAIRO_ANTIALIAS_NONE);
  return c;
}

// A speech box growing in over the first frames (native 236 px wide, shown x5.4 from
// y 45). Its middle sits so that the settled box, spikes and border included, ends above
// row 700 of the screen and holds the text line at 502.
Canvas pixelBox(int frame, int settleFrame, const Rgb& fill, const Rgb& border, bool spiky) {
  Canvas c = pixelCanvas(236, 130);
  cairo_t* cr = c.cr();
  // Counts from frame + 1 so the first frame already shows a box: with a settle frame of 4, t is
  // 0.2 and the box about 97 by 20 px. From frame 4 on it stays at 220 by 46.
  const double t = std::min(1.0, (frame + 1.0) / (settleFrame + 1.0));
  const double w = 220 * (0.3 + 0.7 * t), h = 46 * (0.3 + 0.7 * t);
  // The spiky box sits 8 px higher to make up for its 8 px spikes, so both shapes reach down to
  // about 119.
  const double middle = spiky ? 88 : 96;
  const double x = 118 - w / 2, y = middle - h / 2;
  if (spiky) {
    for (int k = 0; k < 18; ++k) {
      const double a = k * M_PI / 9;
      // Every second of the 18 points is pushed outwards to form a spike. The first line_to has no
      // current point and so acts as a move_to.
      cairo_line_to(cr, 118 + std::cos(a) * (w / 2 + (k % 2) * 10), middle + std::sin(a) * (h / 2 + (k % 2) * 8));
    }
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, x, y, w, h);
  }
  set(cr, fill);
  // Keeps the path so that the border stroke below follows the same outline.
  cairo_fill_preserve(cr);
  set(cr, border);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c;
}

void pixelBoxes(ContentTree& tree) {
  struct Box {
    const char* key;
    const char* prefix;
    // settle is the frame at which the box is full size, so it must be below frames: 11 of 12
    // finishes on the last frame, 4 of 6 leaves one extra full frame.
    int frames, settle;
    Rgb fill, border;
    bool spiky;
  };
  const Box boxes[3] = {
      {"retro/pixelUI/dialogueBox-pixel", "Text Box Appear", 6, 4, Rgb::hex(0xF8F0E0), Rgb::hex(0x6A3A4A), false},
      {"retro/pixelUI/dialogueBox-kohaiMad", "KOHAI ANGRY IMPACT SPEECH", 6, 4, Rgb::hex(0xFFF0F0),
       Rgb::hex(0xC0203A), true},
      {"retro/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 12, 11, Rgb::hex(0x2A0A1A), Rgb::hex(0xFF2040),
       false},
  };
  for (const Box& b : boxes) {
    Sheet sheet;
    sheet.addAnimation(b.prefix, b.frames, [&](int i) { return pixelBox(i, b.settle, b.fill, b.border, b.spiky); });
    sheet.write(tree, "week6", b.key);
  }
}

// Bust portraits that slide and fade in.
Canvas portrait(const Look& look, int i, int w, int h, bool faceRight, bool pixel) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  if (pixel) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  Look l = look;
  // Scales the figure by its head, so portraits match whatever the look's proportions: at 560 px
  // high the head radius is 89.6 px.
  const double s = h * 0.16 / l.headR;
  l.height = 100 * s;
  // The outline is in figure units, so 1 / s comes out as one pixel.
  if (pixel) l.outline = 1.0 / s;
  Pose p;
  p.mouth = 0.3;
  p.eyeX = faceRight ? 0.6 : -0.6;
  p.armL = 0.3;
  p.armR = 0.3;
  p.elbowR = 0.3;
  // Starts 12% of the width back, behind the way the figure faces, and arrives at frame 3; at 560
  // px wide that is 67 px, then 45, 22 and 0.
  const double slide = (3 - std::min(i, 3)) * w * 0.04 * (faceRight ? -1 : 1);
  // The feet go far below the middle so that only the bust is in view. With a head radius of 16, s
  // is 5.6 and the feet land near 757 on a 560 px canvas.
  drawFigure(cr, w / 2.0 + slide, h * 0.5 + (70 + 0.95 * l.headR) * s, l, p);
  if (i < 3) {
    cairo_save(cr);
    // This operator multiplies what is already drawn by the source's alpha, so the portrait fades
    // through 0.4, 0.6 and 0.8 and the black never shows. Frame 3 is left opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    set(cr, {0, 0, 0}, 0.4 + 0.2 * i);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  return c;
}

void portraits(ContentTree& tree) {
  {
    Sheet sheet;
    sheet.addAnimation("vireelPortrait", 4, [](int i) { return portrait(looks::vireel(), i, 560, 560, true, false); });
    sheet.write(tree, "shared", "Vireel/vireelPortrait");
  }
  {
    Sheet sheet;
    sheet.addAnimation("Boyfriend portrait enter", 4,
                       [](int i) { return portrait(looks::zorbit(), i, 560, 560, false, false); });
    sheet.write(tree, "shared", "Vireel/bfPortrait");
  }
  {
    Sheet sheet;
    sheet.addAnimation("Kohai Portrait Enter", 4, [](int i) { return portrait(looks::kohai(), i, 110, 96, true, true); });
    sheet.write(tree, "week6", "retro/kohaiPortrait");
  }
  {
    Canvas c = pixelCanvas(80, 80);
    Look l = looks::spirit();
    // A still image with the head twice as large for its canvas as in the portraits, about 25.6 px
    // in radius, centred by the same placement formula.
    const double s = 80 * 0.32 / l.headR;
    l.height = 100 * s;
    l.outline = 1.0 / s;
    Pose p;
    p.mouth = 0.6;
    drawFigure(c.cr(), 40, 40 + (70 + 0.95 * l.headR) * s, l, p);
    writeImage(tree, "week6", "retro/spiritFaceForward", c);
  }
}

void sharedDialogue(ContentTree& tree) {
  {
    // Shown stretched x5.4, so it is kept small and soft-edged.
    Canvas c(236, 64);
    cairo_t* cr = c.cr();
    paint::roundedRect(cr, 3, 3, 230, 58, 12);
    set(cr, Rgb::hex(0xF8F4FF));
    cairo_fill_preserve(cr);
    set(cr, Rgb::hex(0x3A1A6A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 3);
    cairo_line_to(cr, 30, -10);
    writeImage(tree, "shared", "dia", c);
  }
  {
    // The hand is drawn at 12 by 9 and enlarged six times to 72 by 54, so each small pixel becomes
    // a solid square.
    Canvas small = pixelCanvas(12, 9);
    cairo_t* cr = small.cr();
    cairo_rectangle(cr, 0, 3, 8, 4);
    cairo_rectangle(cr, 6, 1, 3, 7);
    cairo_rectangle(cr, 9, 3, 2, 4);
    set(cr, Rgb::hex(0xF8E0C8));
    cairo_fill(cr);
    Canvas hand(72, 54);
    cairo_scale(hand.cr(), 6, 6);
    cairo_set_source_surface(hand.cr(), small.surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source; the default
    // one would blur the squares.
    cairo_pattern_set_filter(cairo_get_source(hand.cr()), CAIRO_FILTER_NEAREST);
    cairo_paint(hand.cr());
    writeImage(tree, "shared", "retro/pixelUI/hand_textbox", hand);
  }
  {
    const Look l = [] {
      Look k = looks::kohaiAngry();
      k.height = 80;
      // The figure is drawn at 0.8 px per unit, so 1.25 units give a one pixel outline.
      k.outline = 100.0 / 80;
      return k;
    }();
    Sheet sheet;
    sheet.addAnimation("Kohai Pre Explosion", 16, [&](int i) {
      Canvas c = pixelCanvas(100, 100);
      Pose p = poses::scared(i);
      p.mouth = 0.4 + 0.04 * i;
      // Integer division makes the shaking grow in steps: still for frames 0 to 3, then 1, 2 and 3
      // px either way for each next four.
      drawFigure(c.cr(), 50 + (i % 2 ? 1 : -1) * (i / 4), 98, l, p);
      // The red starts at frame 11 with 0.12 and reaches 0.6 on the last frame.
      if (i > 10) paint::tintAll(c.cr(), {1, 0.2, 0.3}, (i - 10) * 0.12);
      return c;
    });
    sheet.write(tree, "shared", "retro/kohaiCrazy");
  }
}

}  // namespace

// Each job writes several independent images, so the three can run in any order.
void addDialogueJobs(ArtJobs& jobs) {
  jobs.push_back({"pixel boxes", pixelBoxes});
  jobs.push_back({"portraits", portraits});
  jobs.push_back({"shared dialogue", sharedDialogue});
}
