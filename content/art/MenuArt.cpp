// Title screen, menus, story-menu assets, health icons, the bitmap font and the alternate pause.
#include <cmath>
#include <cstdio>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/Arrows.h"
#include "art/CastRigs.h"
#include "art/Lettering.h"
#include "art/Sheet.h"

namespace {

using paint::set;

// The values follow the member order of Lettering: top, bottom, outline, size, outline width,
// tilt. Reordering that struct would change their meaning; face and shadow keep their defaults.
const Lettering kTitleStyle{Rgb::hex(0xFFF27A), Rgb::hex(0xFF7A1A), {0.06, 0.04, 0.1}, 150, 22, -0.08};

Canvas logoFrame(double bump) {
  Canvas c(980, 640);
  cairo_t* cr = c.cr();
  // Moves the canvas centre to the origin, scales, and moves it back, so the logo grows around its
  // middle rather than its top-left corner.
  cairo_translate(cr, 490, 320);
  cairo_scale(cr, bump, bump);
  cairo_translate(cr, -490, -320);
  paint::star(cr, 490, 320, 330, 210, 12, 0.1);
  set(cr, Rgb::hex(0x5A2AB0));
  cairo_fill_preserve(cr);
  set(cr, Rgb::hex(0x140A2A));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  Lettering top = kTitleStyle;
  drawLettering(cr, "ZORBIT", 490, 200, top);
  Lettering vs = top;
  vs.size = 90;
  vs.top = Rgb::hex(0xFFFFFF);
  vs.bottom = Rgb::hex(0xB8C8FF);
  vs.tilt = 0.05;
  drawLettering(cr, "VS.", 490, 330, vs);
  Lettering vireel = top;
  vireel.top = Rgb::hex(0xB8F8FF);
  vireel.bottom = Rgb::hex(0x8A4AF0);
  drawLettering(cr, "VIREEL", 490, 460, vireel);
  return c;
}

void titleScreen(ContentTree& tree) {
  {
    Sheet sheet;
    // The scale starts at 1.06 and drops by 0.012 a frame, reaching 1.06 - 0.06 = 1.00 on the
    // sixth, so the beat hits at once and then settles.
    sheet.addAnimation("logo bumpin", 6, [](int i) { return logoFrame(1.06 - 0.012 * i); });
    sheet.write(tree, "default", "logoBumpin");
  }
  {
    Sheet sheet;
    Rig rig = gfRig(looks::gf(), Speaker::Stage, 1.15);
    buildCharacterSheet(sheet, rig, {{"gfDance", 31, [](int i) { return gfDanceFrame(i); }, 0, 0, 2}}, 0, 0);
    sheet.write(tree, "default", "gfDanceTitle");
  }
  {
    Sheet sheet;
    Lettering idle{Rgb::hex(0x9AF5FF), Rgb::hex(0x2A8CF0), {0.06, 0.04, 0.1}, 72, 10, 0};
    sheet.addAnimation("Press Enter to Begin", 4, [&](int i) {
      Lettering st = idle;
      // Brightens the top colour in steps of 0.15, from 0 on the first frame to 0.45 on the
      // fourth. The canvas and text position match those of the pressed animation, so switching
      // between them does not move the words.
      st.top = idle.top.mix({1, 1, 1}, i * 0.15);
      Canvas c(1100, 140);
      drawLettering(c.cr(), "PRESS ENTER TO BEGIN", 550, 70, st);
      return c;
    });
    sheet.addAnimation("ENTER PRESSED", 2, [&](int i) {
      Lettering st = idle;
      st.top = {1, 1, 1};
      // The first frame ends in yellow and the second is white throughout, which makes the text
      // flash when the two alternate.
      st.bottom = i ? Rgb{1, 1, 1} : Rgb::hex(0xFFF27A);
      Canvas c(1100, 140);
      drawLettering(c.cr(), "PRESS ENTER TO BEGIN", 550, 70, st);
      return c;
    });
    sheet.write(tree, "default", "titleEnter");
  }
  {
    Canvas c(520, 420);
    cairo_t* cr = c.cr();
    // The glow goes down before the flame so that it shows only around it.
    paint::radialGlow(cr, 260, 170, 200, Rgb::hex(0xFF8A2A), 0.5);
    cairo_move_to(cr, 260, 40);
    cairo_curve_to(cr, 340, 130, 360, 200, 320, 260);
    cairo_curve_to(cr, 300, 290, 220, 290, 200, 260);
    cairo_curve_to(cr, 160, 200, 200, 150, 230, 110);
    cairo_curve_to(cr, 235, 160, 250, 170, 262, 180);
    // Ends on the point where the outline began, so closing the path adds no straight edge.
    cairo_curve_to(cr, 270, 130, 270, 90, 260, 40);
    cairo_close_path(cr);
    paint::fillStroke(cr, Rgb::hex(0xFFB03A), 6);
    Lettering st{Rgb::hex(0xFFFFFF), Rgb::hex(0xFFD0A0), {0.1, 0.04, 0.02}, 64, 10, 0};
    drawLettering(cr, "CINDERVALE", 260, 350, st);
    writeImage(tree, "default", "cindervale_logo", c);
  }
}

Canvas menuBackground(const Rgb& top, const Rgb& bottom, const Rgb& ray, int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint::verticalGradient(cr, 0, 0, w, h, top, bottom);
  for (int i = 0; i < 16; ++i) {
    // Each ray is pi/16 wide and they start pi/8 apart, so rays and gaps have equal width and 16
    // of them fill the circle.
    const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, w / 2.0, h * 0.55);
    // The rays are as long as the canvas is wide. At 1286 by 730 the farthest corner is about 758
    // px from their centre, so their outer ends never show.
    cairo_line_to(cr, w / 2.0 + std::cos(a0) * w, h * 0.55 + std::sin(a0) * w);
    cairo_line_to(cr, w / 2.0 + std::cos(a1) * w, h * 0.55 + std::sin(a1) * w);
    cairo_close_path(cr);
    set(cr, ray, 0.18);
    cairo_fill(cr);
  }
  // A local generator with a constant seed keeps the dots independent of whatever was drawn
  // earlier.
  paint::Rng rng(77);
  for (int i = 0; i < 40; ++i) {
    // The draws happen in the order x, y, radius; changing that order, or adding a draw,
    // rearranges every dot.
    const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(6, 26);
    paint::ellipse(cr, x, y, r, r);
    set(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
  }
  return c;
}

void menuBackgrounds(ContentTree& tree) {
  writeImage(tree, "default", "menuBG",
             menuBackground(Rgb::hex(0xFFE46A), Rgb::hex(0xF8A23A), Rgb::hex(0xFFFFFF), 1286, 730));
  // Same size, rays and dots as menuBG with only the colours changed, so one picture can replace
  // the other without a shift.
  writeImage(tree, "default", "menuDesat",
             menuBackground(Rgb::hex(0xE8E8E8), Rgb::hex(0xA8A8A8), Rgb::hex(0xFFFFFF), 1286, 730));
  writeImage(tree, "default", "menuBGBlue",
             menuBackground(Rgb::hex(0x7AC8FF), Rgb::hex(0x3A6AE0), Rgb::hex(0xFFFFFF), 1280, 720));
  writeImage(tree, "shared", "pauseAlt/pauseBG",
             menuBackground(Rgb::hex(0x2A1A4A), Rgb::hex(0x0A0618), Rgb::hex(0x8A5AFF), 1280, 720));
}

void mainMenuItems(ContentTree& tree) {
  Sheet sheet;
  // These are the names of the animations, while labels holds the words painted. The two arrays
  // are matched by index.
  const char* items[4] = {"story mode", "freeplay", "donate", "options"};
  const char* labels[4] = {"STORY MODE", "FREEPLAY", "DONATE", "OPTIONS"};
  for (int k = 0; k < 4; ++k) {
    sheet.addAnimation(std::string(items[k]) + " basic", 3, [&](int i) {
      // The tilt moves from -0.03 to -0.01 over the three frames, a slight wobble.
      Lettering st{Rgb::hex(0xFFC23A), Rgb::hex(0xF0602A), {0.06, 0.04, 0.1}, 110, 14, -0.03 + 0.01 * i};
      Canvas c(900, 190);  // wide enough for the selected lettering of the longest item
      drawLettering(c.cr(), labels[k], 450, 95, st);
      return c;
    });
    sheet.addAnimation(std::string(items[k]) + " white", 3, [&](int i) {
      // The selected state is larger, 118 against 110, but keeps the canvas and centre of the
      // basic one, so the item swells in place.
      Lettering st{{1, 1, 1}, Rgb::hex(0xFFF4C0), Rgb::hex(0x3A1A6A), 118, 16, -0.03 + 0.01 * i};
      Canvas c(900, 190);  // wide enough for the selected lettering of the longest item
      // The glow fades with the frames, from 0.35 through 0.27 to 0.19, and is painted before the
      // letters so that it stays behind them.
      paint::radialGlow(c.cr(), 450, 95, 340, Rgb::hex(0xFFFFFF), 0.35 - 0.08 * i);
      drawLettering(c.cr(), labels[k], 450, 95, st);
      return c;
    });
  }
  sheet.write(tree, "default", "Zorbit_main_menu_assets");
}

Canvas menuArrow(int lane, bool pushed) {
  Canvas c(80, 100);
  // A pushed arrow is smaller and white, on the same canvas and centre, so it seems to be pressed
  // in.
  arrows::drawNote(c.cr(), lane, 40, 50, pushed ? 64 : 74, pushed ? Rgb::hex(0xFFFFFF) : Rgb::hex(0xFFC23A), 4);
  return c;
}

void storyMenuAssets(ContentTree& tree) {
  {
    Sheet sheet;
    {
      Canvas c(90, 110);
      cairo_t* cr = c.cr();
      // The shackle is the upper half of a circle ending at y = 45, where the lock's body starts.
      // The body is painted after it and covers its ends.
      cairo_arc(cr, 45, 45, 26, M_PI, 2 * M_PI);
      set(cr, Rgb::hex(0x9A9AB0));
      cairo_set_line_width(cr, 12);
      cairo_stroke(cr);
      paint::roundedRect(cr, 10, 45, 70, 58, 10);
      paint::fillStroke(cr, Rgb::hex(0xFFC23A), 5);
      paint::ellipse(cr, 45, 70, 8, 8);
      set(cr, Rgb::hex(0x3A2A10));
      cairo_fill(cr);
      // Single frames are added by hand here, so the four-digit frame number has to be written
      // into the name.
      sheet.addFrame("lock0000", sheet.addImage(c));
    }
    sheet.addFrame("arrow left0000", sheet.addImage(menuArrow(0, false)));
    sheet.addFrame("arrow push left0000", sheet.addImage(menuArrow(0, true)));
    sheet.addFrame("arrow right0000", sheet.addImage(menuArrow(3, false)));
    sheet.addFrame("arrow push right0000", sheet.addImage(menuArrow(3, true)));
    const struct {
      const char* name;
      Rgb top, bottom;
    } diffs[3] = {{"EASY", Rgb::hex(0x9AF58A), Rgb::hex(0x2AB04A)},
                  {"NORMAL", Rgb::hex(0xFFF27A), Rgb::hex(0xFFA01A)},
                  {"HARD", Rgb::hex(0xFF9AAA), Rgb::hex(0xE0203A)}};
    for (const auto& d : diffs) {
      Lettering st{d.top, d.bottom, {0.06, 0.04, 0.1}, 56, 9, 0};
      // Each canvas is cut to its own word, so the three difficulty images differ in width.
      sheet.addFrame(std::string(d.name) + "0000", sheet.addImage(letteringCanvas(d.name, st)));
    }
    sheet.write(tree, "default", "campaign_menu_UI_assets");
  }
  {
    // Small enough that the difficulty arrows placed right of it stay on screen.
    Lettering st{Rgb::hex(0xB8F8FF), Rgb::hex(0x8A4AF0), {0.06, 0.04, 0.1}, 66, 11, 0};
    writeImage(tree, "default", "storymenu/week0", letteringCanvas("VIREEL", st, 6));
  }
}

// Story-menu figures; sizes keep them about 300 px tall once the menu's scales apply.
void storyMenuCharacters(ContentTree& tree) {
  Sheet sheet;
  // Adds one figure as one animation to the shared sheet. The frame function is taken by value and
  // moved on, which avoids copying the std::function again.
  auto add = [&](const std::string& prefix, const Rig& rig, std::function<FrameLook(int)> frame, int count) {
    buildCharacterSheet(sheet, rig, {{prefix, count, std::move(frame), 0, 0, 2}}, 0, 0);
  };
  add("BF idle dance white", figureRig(looks::scaled(looks::zorbit(), 330), 360, 380), idleFrames, 8);
  add("BF HEY!!", figureRig(looks::scaled(looks::zorbit(), 330), 360, 380),
      [](int i) {
        FrameLook f;
        f.pose = poses::hey();
        // The first two of the four frames are squashed and the last two stand upright, so the
        // pose lands and then recovers.
        f.pose.bob = i < 2 ? 0.5 : 0;
        return f;
      },
      4);
  add("GF Dancing Beat WHITE", gfRig(looks::gf(), Speaker::Stage, 0.45), [](int i) { return gfDanceFrame(i % 30); }, 30);
  add("Dad idle dance BLACK LINE", figureRig(looks::scaled(looks::sire(), 560), 420, 600), idleFrames, 8);
  add("spooky dance idle BLACK LINES", duoRig(looks::spookyPumpkin(), looks::spookyGhost(), 420, 300),
      idleFrames, 8);
  add("Vex Idle Dance", figureRig(looks::scaled(looks::vex(), 560), 420, 600), idleFrames, 8);
  add("Mom Idle BLACK LINES", figureRig(looks::scaled(looks::mom(), 600), 420, 640), idleFrames, 8);
  add("Parent Christmas Idle", parentsRig(), idleFrames, 8);
  add("KOHAI idle Black Lines", figureRig(looks::scaled(looks::kohai(), 420), 360, 460), idleFrames, 8);
  add("vireel idle", figureRig(looks::scaled(looks::vireel(), 600), 460, 640), idleFrames, 8);
  sheet.write(tree, "default", "campaign_menu_UI_characters");
}

// --- health icons: 150 px cells, normal then losing face ---
void drawIconHead(cairo_t* cr, const Look& look, bool losing, double cx, double cy, double cell) {
  // A copy, because the height is replaced to fit the cell.
  Look l = look;
  // Picks the scale that makes every head radius 36 percent of the cell, whatever the character's
  // real size. A radius of 18 in a 150 px cell gives 54 / 18 = 3, hence a height of 300, which
  // drawFigure divides by 100 to get 3 again.
  const double s = cell * 0.36 / l.headR;
  l.height = 100 * s;
  Pose p;
  p.armL = 0.2;
  // With both at 0.2 the right forearm hangs straight down, 0.2 - 0.2 = 0, which leaves the
  // microphone below the visible cell.
  p.armR = 0.2;
  p.elbowR = 0.2;
  p.frown = losing;
  p.squint = losing ? 0.45 : 0;
  p.mouth = losing ? 0.25 : 0;
  p.eyeY = losing ? 0.8 : 0;
  // drawFigure is placed by the feet, but the head must be centred. In an upright pose the head's
  // centre is 38 + 30 + 2 units plus 0.95 of its radius above the ground, so with radius 18 and
  // scale 3 the feet go 261 px below the centre. Changing the hip or neck heights in drawFigure
  // means changing the 70 here.
  const double feet = cy + (70 + 0.95 * l.headR) * s;
  cairo_save(cr);
  // The figure is far taller than the cell, and without the clip its body would run over the rows
  // below.
  cairo_rectangle(cr, cx - cell / 2, cy - cell / 2, cell, cell);
  cairo_clip(cr);
  drawFigure(cr, cx, feet, l, p);
  cairo_restore(cr);
}

void iconGrid(ContentTree& tree) {
  // Ten columns and three rows give indexes 0 to 29. Index 24 falls in column 4 of row 2, so its
  // cell starts at 600, 300.
  constexpr int kCell = 150, kCols = 10;
  Canvas grid(kCell * kCols, kCell * 3);
  cairo_t* cr = grid.cr();
  Look oldZorbit = looks::zorbit();
  oldZorbit.hair = Rgb::hex(0x9AA0B0);
  oldZorbit.headphones = false;
  oldZorbit.hat = Hat::Cap;
  oldZorbit.hatColor = Rgb::hex(0x4A6AE0);
  // Starts from sire and removes the horns, which drawHat would otherwise paint over the cap.
  Look captain = looks::sire();
  captain.skin = Rgb::hex(0xE8C8A8);
  captain.hat = Hat::Cap;
  captain.hatColor = Rgb::hex(0x1A2A5A);
  captain.horns = false;
  captain.glowEyes = false;
  captain.eyes = Rgb::hex(0x2A3A5A);
  Look face;
  face.hairStyle = Hair::None;
  face.skin = Rgb::hex(0xC8C8D0);
  // cell -> look; one cell for the girlfriend and for the pixel heads.
  struct Cell {
    int index;
    Look look;
    bool losing;
    bool pixel;
  };
  // The index is stored rather than taken from the position because the pairing breaks: up to 15
  // an even cell is the normal face and the next one the losing face, but 16 and 21 to 23 stand
  // alone.
  std::vector<Cell> cells = {
      {0, looks::zorbit(), false, false},  {1, looks::zorbit(), true, false},
      {2, looks::spookyPumpkin(), false, false}, {3, looks::spookyPumpkin(), true, false},
      {4, looks::vex(), false, false},     {5, looks::vex(), true, false},
      {6, looks::mom(), false, false},     {7, looks::mom(), true, false},
      {8, captain, false, false},          {9, captain, true, false},
      {10, face, false, false},            {11, face, true, false},
      {12, looks::sire(), false, false},   {13, looks::sire(), true, false},
      {14, oldZorbit, false, false},       {15, oldZorbit, true, false},
      {16, looks::gf(), false, false},
      {17, looks::parentDad(), false, false}, {18, looks::parentDad(), true, false},
      {19, looks::monster(), false, false},   {20, looks::monster(), true, false},
      {21, looks::zorbit(), false, true},     {22, looks::kohai(), false, true},
      {23, looks::spirit(), false, true},
      {24, looks::vireel(), false, false},    {25, looks::vireel(), true, false},
  };
  for (const Cell& c : cells) {
    const double x = (c.index % kCols) * kCell, y = (c.index / kCols) * kCell;
    if (!c.pixel) {
      drawIconHead(cr, c.look, c.losing, x + kCell / 2.0, y + kCell / 2.0, kCell);
      continue;
    }
    // The pixel heads are drawn at 25 px without smoothing and enlarged six times, which gives
    // exactly the 150 px of a cell. Changing either number, or kCell, means changing the others.
    Canvas small(25, 25);
    cairo_set_antialias(small.cr(), CAIRO_ANTIALIAS_NONE);
    Look l = c.look;
    // At this size a unit is only about half a pixel. The default outline of 1.6 would be under
    // one pixel for a head radius of 17; 3.5 gives nearly two.
    l.outline = 3.5;
    drawIconHead(small.cr(), l, false, 12.5, 12.5, 25);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 6, 6);
    // Set after the translate and scale, because cairo ties a source to the transform in force
    // when it is set. The filter belongs to that source, so it has to follow; nearest keeps the
    // enlarged pixels sharp.
    cairo_set_source_surface(cr, small.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  writeImage(tree, "default", "iconGrid", grid);
}

// --- the bitmap font ---
// Where the plain glyphs stand: the game sets a letter's bottom on row 110 of its row,
// and the tops of a digit or symbol at 55 and of the period at 105. So a plain letter
// cell ends just below its ink (the baseline meets row 110 unless the letter descends),
// a plain symbol cell puts its baseline 53 rows down, and the period cell is the dot
// (whose top at 105 leaves it a dot's height below the letters' line at most).
// Bold cells are one height, tops on the row.
enum class Cell { Bold, Letter, Symbol, Period };

Canvas glyph(const std::string& ch, Cell cell, int variant) {
  const bool bold = cell == Cell::Bold;
  const double size = bold ? 74 : 52;
  // The canvas size depends on the glyph's measurements, so these are taken on a scratch context
  // with the same font and size.
  Canvas probe(4, 4);
  paint::selectFont(probe.cr(), bold ? paint::Face::SansBold : paint::Face::Sans, size);
  cairo_text_extents_t e;
  cairo_text_extents(probe.cr(), ch.c_str(), &e);
  const int pad = bold ? 6 : 4;
  // Takes the larger of advance and ink width, so a glyph whose ink is wider than its advance
  // still gets a wide enough cell.
  const int w = static_cast<int>(std::ceil(std::max(e.x_advance, e.width))) + 2 * pad;
  // How far the ink drops below the baseline. A y bearing of -28 with a height of 40 gives 12; a
  // mark that floats above the baseline would come out negative and counts as 0.
  const double descent = std::max(0.0, e.y_bearing + e.height);
  // A letter has its baseline at 4 + 52 = 56, so one without a descender gets a cell 58 high. For
  // the period the baseline is chosen from the ink so that the dot starts about one row from the
  // top.
  const double baseline = cell == Cell::Bold     ? pad + size
                          : cell == Cell::Letter ? pad + size
                          : cell == Cell::Symbol ? 53
                                                 : std::ceil(-e.y_bearing) + 1;
  // Bold cells ignore the glyph's own depth: 74 * 1.25 rounds up to 93, plus 12 of padding is 105
  // for every one.
  const int h = cell == Cell::Bold ? static_cast<int>(std::ceil(size * 1.25)) + 2 * pad
                                   : static_cast<int>(std::ceil(baseline + descent)) + 2;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint::selectFont(cr, bold ? paint::Face::SansBold : paint::Face::Sans, size);
  // Variants 1 and 2 move the glyph 1.5 px up and down, which makes the text tremble as the three
  // frames play.
  cairo_translate(cr, 0, variant == 1 ? -1.5 : variant == 2 ? 1.5 : 0);
  cairo_move_to(cr, pad + (w - 2 * pad - e.x_advance) / 2, baseline);
  cairo_text_path(cr, ch.c_str());
  if (bold) {
    set(cr, {0.05, 0.03, 0.08});
    // Reaches 5 px outside the glyph, just within the horizontal padding of 6.
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, Rgb{1, 1, 1}.mix(Rgb::hex(0xFFF4B0), variant * 0.3));
  } else {
    set(cr, Rgb{0.08, 0.06, 0.12}.mix(Rgb::hex(0x3A2A6A), variant * 0.3));
  }
  cairo_fill(cr);
  return c;
}

void alphabet(ContentTree& tree) {
  Sheet sheet;
  auto add = [&](const std::string& prefix, const std::string& ch, Cell cell) {
    // Runs glyph for variants 0, 1 and 2, so each name gets three frames that differ in offset and
    // tint.
    sheet.addAnimation(prefix, 3, [&](int i) { return glyph(ch, cell, i); });
  };
  for (char c = 'A'; c <= 'Z'; ++c) add(std::string(1, c) + " bold", std::string(1, c), Cell::Bold);
  for (char c = 'a'; c <= 'z'; ++c) add(std::string(1, c) + " lowercase", std::string(1, c), Cell::Letter);
  // Capitals use the same cell kind as the small letters, which puts both on the same baseline.
  for (char c = 'A'; c <= 'Z'; ++c) add(std::string(1, c) + " capital", std::string(1, c), Cell::Letter);
  // A digit's plain name ("1") begins its bold one ("1 bold"), so one set of frames answers
  // both; plain digits would only interleave with the bold ones.
  for (char c : std::string("1234567890")) add(std::string(1, c) + " bold", std::string(1, c), Cell::Bold);
  for (char c : std::string("|~#$%()*+-:;<=>@[]^_.,'!?")) add(std::string(1, c) + " bold", std::string(1, c), Cell::Bold);
  // Only these four marks also get a plain form, under a spelled-out name; their bold forms are in
  // the list above.
  add("period", ".", Cell::Period);
  add("apostraphie", "'", Cell::Symbol);
  add("question mark", "?", Cell::Symbol);
  add("exclamation point", "!", Cell::Symbol);
  sheet.write(tree, "default", "alphabet");
}

void pauseAlt(ContentTree& tree) {
  {
    Sheet sheet;
    sheet.addAnimation("funnyThing", 6, [](int i) {
      Canvas c(420, 440);
      FrameLook f;
      f.pose = poses::hey();
      // Six steps of pi/3 make one full turn, so the last frame leads back into the first. The
      // lean peaks at about 0.10 radians to either side.
      f.pose.lean = 0.12 * std::sin(i * M_PI / 3);
      // Cancels the body's lean, so the head stays upright while the body sways beneath it.
      f.pose.headTilt = -f.pose.lean;
      // The squash is full on frame 0 and gone on frame 3, once per sway.
      f.pose.bob = 0.5 + 0.5 * std::cos(i * M_PI / 3);
      drawFigure(c.cr(), 210, 432, looks::scaled(looks::zorbit(), 380), f.pose);
      return c;
    });
    sheet.write(tree, "shared", "pauseAlt/bfLol");
  }
  {
    Sheet sheet;
    // Both colours of a button share the canvas, frame and text position, so swapping them changes
    // only the colour.
    auto button = [](const std::string& label, bool yellow) {
      Canvas c(340, 130);
      cairo_t* cr = c.cr();
      paint::roundedRect(cr, 8, 8, 324, 114, 30);
      paint::fillStroke(cr, yellow ? Rgb::hex(0xFFD23A) : Rgb::hex(0x3A7AE0), 8);
      Lettering st{{1, 1, 1}, Rgb::hex(0xE0E8FF), {0.06, 0.04, 0.1}, 56, 8, 0};
      drawLettering(cr, label, 170, 65, st);
      return c;
    };
    sheet.addFrame("bluereplay0000", sheet.addImage(button("REPLAY", false)));
    sheet.addFrame("yellowreplay0000", sheet.addImage(button("REPLAY", true)));
    sheet.addFrame("bluecancel0000", sheet.addImage(button("CANCEL", false)));
    sheet.addFrame("cancelyellow0000", sheet.addImage(button("CANCEL", true)));
    sheet.write(tree, "shared", "pauseAlt/pauseUI");
  }
}

}  // namespace

// Registers the functions without running them. Each builds its own sheets and images and reads
// nothing another one wrote, so their order carries no dependency.
void addMenuJobs(ArtJobs& jobs) {
  jobs.push_back({"story characters", storyMenuCharacters});
  jobs.push_back({"title", titleScreen});
  jobs.push_back({"menu backgrounds", menuBackgrounds});
  jobs.push_back({"main menu", mainMenuItems});
  jobs.push_back({"story menu", storyMenuAssets});
  jobs.push_back({"icons", iconGrid});
  jobs.push_back({"alphabet", alphabet});
  jobs.push_back({"pause alt", pauseAlt});
}
