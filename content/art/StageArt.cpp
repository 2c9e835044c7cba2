// Backgrounds of the smooth stages, layered for parallax, with their animated props.
#include <cmath>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/CastRigs.h"
#include "art/Scenery.h"
#include "art/Sheet.h"

namespace {

using paint::set;

// --- the plain stage (also the positioning screen) ---
void plainStage(ContentTree& tree) {
  {
    // Back wall layer. Each layer sits in its own block, so its canvas goes out of scope before
    // the next one is created.
    Canvas c(2400, 1300);
    cairo_t* cr = c.cr();
    paint::verticalGradient(cr, 0, 0, 2400, 1300, Rgb::hex(0x1A1230), Rgb::hex(0x3A2450));
    for (int row = 0; row < 26; ++row)
      for (int col = 0; col < 40; ++col) {
        // Bricks of 60 by 34 on a 64 by 38 grid leave 4 px joints, and odd rows shift by half a
        // column for a running bond.
        const double x = col * 64 + (row % 2) * 32, y = 300 + row * 38;
        paint::roundedRect(cr, x + 2, y + 2, 60, 34, 4);
        set(cr, Rgb::hex(0x4A3266), 0.35 + 0.1 * ((row * 7 + col * 3) % 3));
        cairo_fill(cr);
      }
    // Glows come before the lamp housings so the housings stay solid on top. Both use a 450 px
    // step, and a housing starting at 270 and 60 wide is centred on its glow at 300.
    for (int i = 0; i < 5; ++i) paint::radialGlow(cr, 300 + i * 450, 160, 420, Rgb::hex(0xFFD6F0), 0.22);
    for (int i = 0; i < 5; ++i) {
      paint::roundedRect(cr, 270 + i * 450, 40, 60, 80, 10);
      paint::fillStroke(cr, Rgb::hex(0x2A2A36), 4);
    }
    writeImage(tree, "shared", "stageback", c);
  }
  {
    Canvas c(2200, 420);
    scenery::planks(c.cr(), 2200, 420, Rgb::hex(0x8A5A3A));
    writeImage(tree, "shared", "stagefront", c);
  }
  {
    Canvas c(2700, 1500);
    cairo_t* cr = c.cr();
    // The side drapes go first so the valance covers their top ends. The right one starts at 2180,
    // which is 2700 - 520, and the middle is left unpainted for the scene behind.
    scenery::curtain(cr, 0, 0, 520, 1500, Rgb::hex(0xB01830), 6);
    scenery::curtain(cr, 2180, 0, 520, 1500, Rgb::hex(0xB01830), 6);
    scenery::curtain(cr, 0, 0, 2700, 190, Rgb::hex(0x9A1428), 30);
    for (int i = 0; i < 30; ++i) {
      // Thirty folds across 2700 px make each fold 90 px wide with its bright ridge in the middle,
      // at 45, 135 and so on. The scallops use the same centres, and a radius of 46 makes
      // neighbours overlap by 2 px so no gap shows.
      paint::ellipse(cr, 45 + i * 90, 190, 46, 26);
      set(cr, Rgb::hex(0x9A1428));
      cairo_fill(cr);
    }
    // Painted last, this trim hides the line where the scallops overlap the valance.
    cairo_rectangle(cr, 0, 170, 2700, 12);
    set(cr, Rgb::hex(0xE8B840));
    cairo_fill(cr);
    writeImage(tree, "shared", "stagecurtains", c);
  }
}

// --- the week-0 stage: a neon rooftop under an alien sky ---
void vireelStage(ContentTree& tree) {
  Canvas c(2700, 1560);
  cairo_t* cr = c.cr();
  paint::verticalGradient(cr, 0, 0, 2700, 1000, Rgb::hex(0x07041A), Rgb::hex(0x3A1460));
  // Stars stop at y 900, above the horizon at 1000; the planet and the buildings are painted over
  // them.
  scenery::stars(cr, 2700, 900, 500, 7);
  paint::radialGlow(cr, 1900, 330, 420, Rgb::hex(0x9A5AFF), 0.35);
  paint::ellipse(cr, 1900, 330, 230, 230);
  // The inner circle sits up and to the left of the planet's centre, which puts the highlight
  // there. The outer radius of 240 exceeds the planet's 230, so the shading reaches its rim
  // without running out.
  cairo_pattern_t* g = cairo_pattern_create_radial(1820, 260, 20, 1900, 330, 240);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.18, 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Stroked after the planet, so the whole ring passes in front of the disc.
  paint::ellipse(cr, 1900, 330, 380, 60);
  set(cr, Rgb::hex(0x3EF0E0), 0.5);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  scenery::skyline(cr, 2700, 1000, 180, 520, Rgb::hex(0x1A0E36), Rgb::hex(0x3EF0E0), 0.25, 21);
  // The floor starts exactly at the skyline's baseline and covers the 2 px by which the buildings
  // reach below it.
  paint::verticalGradient(cr, 0, 1000, 2700, 560, Rgb::hex(0x1A0A30), Rgb::hex(0x0A0418));
  cairo_set_line_width(cr, 3);
  for (int i = -30; i <= 30; ++i) {
    cairo_move_to(cr, 1350 + i * 40, 1000);
    cairo_line_to(cr, 1350 + i * 160, 1560);
  }
  for (int j = 0; j < 10; ++j) {
    // The power bunches rows near the horizon: j = 1 lands at about 1011, j = 5 at 1172 and j = 9
    // at 1468.
    const double y = 1000 + 560 * std::pow(j / 10.0, 1.7);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 2700, y);
  }
  set(cr, Rgb::hex(0xFF4AD8), 0.45);
  // The whole grid is one path with one stroke, so the 0.45 alpha does not build up where lines
  // cross.
  cairo_stroke(cr);
  writeImage(tree, "shared", "Vireel/bg", c);
}

// --- spooky: a haunted hall with a window that flashes on lightning ---
Canvas hauntedHall(double flash) {
  // flash runs from 0, the calm hall, to 1, the full strike. It drives the window colour, the bolt
  // and the final tint together, so one function draws every frame of the sheet.
  Canvas c(1800, 1000);
  cairo_t* cr = c.cr();
  paint::verticalGradient(cr, 0, 0, 1800, 1000, Rgb::hex(0x2A1E3E), Rgb::hex(0x140E22));
  for (int i = 0; i < 10; ++i) {
    cairo_rectangle(cr, i * 190, 0, 16, 780);
    set(cr, Rgb::hex(0x1A1228), 0.8);
    cairo_fill(cr);
  }
  for (int w = 0; w < 2; ++w) {
    const double x = 380 + w * 820;
    paint::roundedRect(cr, x, 140, 300, 420, 140);
    set(cr, Rgb::hex(0x1E2A50).mix({0.9, 0.95, 1}, flash));
    // Preserving the path lets the stroke below outline the same window without building it again.
    cairo_fill_preserve(cr);
    set(cr, Rgb::hex(0x0A0610));
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    // Only the left window shows the moon. It is drawn before the glazing bars so that they cross
    // in front of it.
    if (w == 0) {
      paint::ellipse(cr, x + 200, 250, 50, 50);
      set(cr, Rgb::hex(0xF4F0D0));
      cairo_fill(cr);
    }
    cairo_move_to(cr, x + 150, 140);
    cairo_line_to(cr, x + 150, 560);
    cairo_move_to(cr, x, 330);
    cairo_line_to(cr, x + 300, 330);
    set(cr, Rgb::hex(0x0A0610));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
  // The bolt's points, x 1270 to 1330 and y 150 to 540, lie within the right window, which spans
  // 1200 to 1500 and 140 to 560. Moving that window means moving them too.
  if (flash > 0) {
    cairo_move_to(cr, 1320, 150);
    cairo_line_to(cr, 1280, 300);
    cairo_line_to(cr, 1330, 310);
    cairo_line_to(cr, 1270, 540);
    set(cr, {1, 1, 1}, flash);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  // planks paints from the origin, so the context is shifted to floor level; 780 + 220 reaches the
  // canvas bottom. The restore returns to hall coordinates for the candles.
  cairo_translate(cr, 0, 780);
  scenery::planks(cr, 1800, 220, Rgb::hex(0x4A3020));
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {
    const double x = 150 + i * 700;
    paint::roundedRect(cr, x, 640, 60, 150, 8);
    paint::fillStroke(cr, Rgb::hex(0x3A2A18), 4);
    paint::ellipse(cr, x + 30, 620, 12, 24);
    set(cr, Rgb::hex(0xFFC04A));
    cairo_fill(cr);
    // Centred on the flame and painted after it, so the light also spills over the wall and floor
    // already drawn.
    paint::radialGlow(cr, x + 30, 620, 140, Rgb::hex(0xFFB040), 0.35);
  }
  // Comes last so the flash lights everything, candles included. At flash 0.6 the tint strength is
  // 0.27.
  if (flash > 0) paint::tintAll(cr, {0.85, 0.9, 1.0}, 0.45 * flash);
  return c;
}

void spookyStage(ContentTree& tree) {
  Sheet sheet;
  // Trimming is off, so each hall keeps its full 1800 by 1000 frame and the atlas needs no
  // offsets.
  sheet.addFrame("halloweem bg00000", sheet.addImage(hauntedHall(0), false));
  // The strength drops, rises again and fades, so the strike flickers instead of dimming evenly.
  const double flashes[4] = {1.0, 0.6, 0.9, 0.3};
  for (int i = 0; i < 4; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "halloweem bg lightning strike%04d", i);
    sheet.addFrame(name, sheet.addImage(hauntedHall(flashes[i]), false));
  }
  // Five frames make pack prefer a width of 3456, which holds one per shelf and comes to 5008 px
  // tall, over the 4096 limit. The second pass at 4096 fits two per shelf and ends at 3602 by
  // 3004. More frames or a larger hall should be checked against that limit.
  sheet.write(tree, "week2", "halloween_bg");
}

// --- metro: a night platform with a passing train ---
void metroBack(ContentTree& tree) {
  {
    Canvas c(1600, 900);
    cairo_t* cr = c.cr();
    paint::verticalGradient(cr, 0, 0, 1600, 900, Rgb::hex(0x0C1030), Rgb::hex(0x4A2A60));
    scenery::stars(cr, 1600, 600, 260, 3);
    // The moon is drawn after the stars, so none shine through it.
    paint::ellipse(cr, 1250, 180, 70, 70);
    set(cr, Rgb::hex(0xFFF4D0));
    cairo_fill(cr);
    paint::radialGlow(cr, 1250, 180, 220, Rgb::hex(0xFFF4D0), 0.3);
    writeImage(tree, "week3", "metro/sky", c);
  }
  Canvas city(1800, 900);
  // The baseline is the canvas bottom, and the area above the roofs stays unpainted so the sky
  // layer can show through.
  scenery::skyline(city.cr(), 1800, 900, 250, 700, Rgb::hex(0x1E1840), Rgb::hex(0x6A6A9A), 0.3, 11);
  writeImage(tree, "week3", "metro/city", city);
  const Rgb lights[5] = {Rgb::hex(0x31A2FD), Rgb::hex(0x31FD8C), Rgb::hex(0xFB33F5), Rgb::hex(0xFD4531),
                         Rgb::hex(0xFBA633)};
  for (int i = 0; i < 5; ++i) {
    // The same windows as the city, lit in one colour, on a clear background.
    Canvas c(1800, 900);
    // Size, baseline, height range, lit and seed must equal those of the city call, because they
    // steer the random sequence that places the windows. Changing one call alone would move the
    // lights off the city's panes. The black body colour is never painted here.
    scenery::skyline(c.cr(), 1800, 900, 250, 700, Rgb::hex(0), lights[i], 0.3, 11, false);
    writeImage(tree, "week3", "metro/win" + std::to_string(i), c);
  }
}

void metroFront(ContentTree& tree) {
  {
    Canvas c(2000, 1000);
    cairo_t* cr = c.cr();
    // Everything outside the painted parts of this layer stays clear, so the layers behind remain
    // visible between the pillars.
    cairo_rectangle(cr, 0, 420, 2000, 180);
    set(cr, Rgb::hex(0x2A2A3A));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
      cairo_rectangle(cr, 40 + i * 240, 80, 28, 520);
      paint::fillStroke(cr, Rgb::hex(0x5A5A6E), 4);
    }
    // Drawn after the pillars to cap their tops, which start at y 80, inside the beam.
    cairo_rectangle(cr, 0, 60, 2000, 40);
    paint::fillStroke(cr, Rgb::hex(0x6E6E84), 4);
    for (int i = 0; i < 4; ++i) {
      paint::roundedRect(cr, 160 + i * 480, 180, 200, 110, 10);
      paint::fillStroke(cr, Rgb::hex(0x22304A), 4);
      paint::outlinedText(cr, "LINE " + std::to_string(i + 3), 260 + i * 480, 235, 40, paint::Face::SansBold,
                          Rgb::hex(0xFFD23A), Rgb::hex(0x101018), 4);
    }
    cairo_rectangle(cr, 0, 600, 2000, 40);
    set(cr, Rgb::hex(0x6A5A4A));
    cairo_fill(cr);
    writeImage(tree, "week3", "metro/behindTrain", c);
  }
  {
    Canvas c(2400, 320);
    cairo_t* cr = c.cr();
    // The 10 px inset leaves room for the 8 px outline, half of which falls outside the shape.
    paint::roundedRect(cr, 10, 10, 2380, 280, 40);
    paint::fillStroke(cr, Rgb::hex(0xC8CCD8), 8);
    cairo_rectangle(cr, 10, 200, 2380, 30);
    set(cr, Rgb::hex(0x3A7AE0));
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
      paint::roundedRect(cr, 60 + i * 145, 50, 110, 110, 12);
      // The window tint cycles through mixes of 0, 0.25 and 0.5, so neighbouring windows differ in
      // brightness.
      paint::fillStroke(cr, Rgb::hex(0x2A3A5A).mix(Rgb::hex(0xFFE8A0), (i % 3) * 0.25), 5);
    }
    for (int i = 0; i < 8; ++i) {
      // Wheels straddle the lower edge of the body and end at y 318, just inside the 320 px
      // canvas.
      paint::ellipse(cr, 150 + i * 300, 300, 34, 18);
      set(cr, Rgb::hex(0x202028));
      cairo_fill(cr);
    }
    writeImage(tree, "week3", "metro/train", c);
  }
  {
    Canvas c(2000, 1000);
    cairo_t* cr = c.cr();
    // The pavement begins at 640, where the platform edge in the behindTrain layer ends. Both
    // canvases are 2000 by 1000, so the two meet when placed at the same spot.
    paint::verticalGradient(cr, 0, 640, 2000, 360, Rgb::hex(0x7A7A8A), Rgb::hex(0x3A3A48));
    cairo_rectangle(cr, 0, 650, 2000, 24);
    set(cr, Rgb::hex(0xFFD23A));
    cairo_fill(cr);
    // Forty joints at 50 px steps cover the full 2000 px. Thin translucent black darkens the
    // gradient instead of hiding it.
    for (int i = 0; i < 40; ++i) {
      cairo_rectangle(cr, i * 50, 680, 3, 320);
      set(cr, {0, 0, 0}, 0.15);
      cairo_fill(cr);
    }
    writeImage(tree, "week3", "metro/street", c);
  }
}

// --- limo: a highway at sunset ---
Canvas limoBody(double w, double h, const Rgb& paint, double wheelTurn) {
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = c.cr();
  // The parameter named paint does not hide the namespace here, because a name before :: is looked
  // up only among namespaces, types and templates. Measurements scale with w and h, so both
  // limousines share this code.
  paint::roundedRect(cr, 10, h * 0.35, w - 20, h * 0.45, h * 0.18);
  paint::fillStroke(cr, paint, 6);
  paint::roundedRect(cr, w * 0.2, h * 0.12, w * 0.55, h * 0.3, h * 0.1);
  paint::fillStroke(cr, paint.darker(0.15), 6);
  for (int i = 0; i < 6; ++i) {
    // The sixth window ends at 0.725 * w, inside the cabin, which ends at 0.75 * w.
    paint::roundedRect(cr, w * 0.23 + i * w * 0.085, h * 0.17, w * 0.07, h * 0.2, 6);
    set(cr, Rgb::hex(0x2A2040));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 10, h * 0.55, w - 20, h * 0.05);
  set(cr, {1, 1, 1}, 0.5);
  cairo_fill(cr);
  for (double fx : {0.14, 0.86}) {
    // The hub lies on the lower edge of the body at 0.8 * h, and the tyre reaches 0.96 * h, still
    // on the canvas.
    paint::ellipse(cr, w * fx, h * 0.8, h * 0.16, h * 0.16);
    paint::fillStroke(cr, Rgb::hex(0x1A1A20), 6);
    cairo_save(cr);
    cairo_translate(cr, w * fx, h * 0.8);
    // Translating to the hub first makes the bar spin about the wheel's centre. The angle is in
    // radians, and the save and restore stop the first wheel's turn from carrying over to the
    // second.
    cairo_rotate(cr, wheelTurn);
    cairo_rectangle(cr, -h * 0.1, -h * 0.02, h * 0.2, h * 0.04);
    set(cr, Rgb::hex(0xB0B0C0));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return c;
}

void limoScenery(ContentTree& tree) {
  {
    Canvas c(2200, 1100);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1100);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.12, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.95, 0.45, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.8, 1.0, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.55, 0.3);
    cairo_rectangle(cr, 0, 0, 2200, 1100);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paint::ellipse(cr, 1100, 760, 260, 260);
    set(cr, Rgb::hex(0xFFE27A));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
      // Haze bars thicken from 12 to 22 px towards the bottom, cutting the sun into narrowing
      // slices.
      cairo_rectangle(cr, 800, 700 + i * 40, 600, 12 + i * 2);
      set(cr, Rgb::hex(0xF06A6A), 0.8);
      cairo_fill(cr);
    }
    // The fixed seed keeps the clouds in the same places whenever the layer is drawn again.
    paint::Rng rng(5);
    for (int i = 0; i < 9; ++i) {
      const double x = rng.range(0, 2200), y = rng.range(80, 500);
      for (int k = 0; k < 4; ++k) paint::ellipse(cr, x + k * 70, y + (k % 2) * 20, 90, 40);
      set(cr, Rgb::hex(0xFFC8D8), 0.55);
      // One fill follows the four puffs, so a cloud gets its 0.55 tint once instead of once per
      // puff.
      cairo_fill(cr);
    }
    scenery::skyline(cr, 2200, 1100, 80, 200, Rgb::hex(0x5A2A5A), Rgb::hex(0xFFE0A0), 0.15, 9);
    writeImage(tree, "week4", "limo/limoSunset", c);
  }
  {
    Canvas c(420, 160);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 20, 120);
    cairo_line_to(cr, 40, 70);
    cairo_line_to(cr, 130, 60);
    cairo_line_to(cr, 180, 20);
    cairo_line_to(cr, 300, 20);
    cairo_line_to(cr, 350, 60);
    cairo_line_to(cr, 400, 75);
    cairo_line_to(cr, 400, 120);
    cairo_close_path(cr);
    paint::fillStroke(cr, Rgb::hex(0xE02A3A), 6);
    cairo_rectangle(cr, 195, 30, 90, 30);
    set(cr, Rgb::hex(0x3A4A6A));
    cairo_fill(cr);
    for (double x : {100.0, 330.0}) {
      // Drawn after the body so the wheels cover its lower edge; they reach y 152 on a 160 px
      // canvas.
      paint::ellipse(cr, x, 122, 30, 30);
      paint::fillStroke(cr, Rgb::hex(0x1A1A20), 5);
    }
    writeImage(tree, "week4", "limo/fastCarLol", c);
  }
}

void limoSheets(ContentTree& tree) {
  {
    Sheet sheet;
    sheet.addAnimation("background limo pink", 3, [](int i) {
      Canvas c(2200, 260);
      cairo_t* cr = c.cr();
      cairo_rectangle(cr, 0, 200, 2200, 60);
      set(cr, Rgb::hex(0x4A3A5A));
      cairo_fill(cr);
      for (int k = 0; k < 12; ++k) {
        // Dashes repeat every 200 px and move left by 66 per frame, about a third of that, so the
        // return from frame 2 to frame 0 is a 68 px step and the loop looks continuous. The
        // twelfth dash starts off canvas in frame 0 and slides in to fill the right end.
        cairo_rectangle(cr, k * 200 - i * 66, 222, 110, 10);
        set(cr, Rgb::hex(0xFFE27A));
        cairo_fill(cr);
      }
      // Wheel angles are 0, 2 and 4 radians, and going back to 0 completes the turn with about
      // 2.28, so the spin stays nearly even. The body goes on after the road so the tyres overlap
      // it.
      Canvas body = limoBody(2000, 220, Rgb::hex(0xF48AC8), i * 2.0);
      body.drawOnto(cr, 100, 0);
      return c;
    });
    sheet.write(tree, "week4", "limo/bgLimo");
  }
  {
    Sheet sheet;
    sheet.addAnimation("Limo stage", 3, [](int i) {
      Canvas c(2000, 420);
      cairo_t* cr = c.cr();
      Canvas body = limoBody(1960, 400, Rgb::hex(0xF4F0FA), i * 2.0);
      // The middle frame sits 2 px lower to suggest a bumpy ride. Sparrow trimming does not lose
      // this, because the atlas records each frame's offset.
      body.drawOnto(cr, 20, 10 + (i == 1 ? 2 : 0));
      for (int k = 0; k < 3; ++k) {
        // Three speed lines grow by 20 px each going down: 110, 130, then 150 px long.
        cairo_move_to(cr, 1990 - k * 10, 160 + k * 60);
        cairo_line_to(cr, 1880 - k * 30, 160 + k * 60);
        set(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
      }
      return c;
    });
    sheet.write(tree, "week4", "limo/limoDrive");
  }
  {
    // Starts from an existing look and changes a local variable. All changes come before
    // figureRig, which builds the rig from the finished look.
    Look dancer = looks::gf();
    dancer.height = 330;
    dancer.hair = Rgb::hex(0xF4E07A);
    dancer.top = Rgb::hex(0xF46AB8);
    dancer.bottom = Rgb::hex(0xE0489A);
    dancer.stripe = Rgb::hex(0xFFFFFF);
    dancer.hat = Hat::None;
    dancer.hairStyle = Hair::Bob;
    Sheet sheet;
    const Rig rig = figureRig(dancer, 260, 380);
    buildCharacterSheet(sheet, rig, {{"bg dancer sketch PINK", 30, [](int i) { return gfDanceFrame(i % 30, 0.5); }, 0, 0, 2}},
                        0, 0);
    sheet.write(tree, "week4", "limo/limoDancer");
  }
}

// --- mall: a festive shopping centre ---
void mallWalls(ContentTree& tree) {
  Canvas c(3000, 1600);
  cairo_t* cr = c.cr();
  paint::verticalGradient(cr, 0, 0, 3000, 1600, Rgb::hex(0x3A2A5A), Rgb::hex(0x6A4A7A));
  for (int floor = 0; floor < 2; ++floor) {
    const double y = 250 + floor * 600;
    for (int i = 0; i < 7; ++i) {
      const double x = 80 + i * 420;
      paint::roundedRect(cr, x, y, 360, 380, 12);
      // The remainder is taken before the multiplication, giving mixes of 0, 0.3 and 0.6. Adding
      // floor shifts the cycle, so shops above one another differ.
      paint::fillStroke(cr, Rgb::hex(0xFFE8C0).mix(Rgb::hex(0x8AD0FF), (i + floor) % 3 * 0.3), 6);
      cairo_rectangle(cr, x, y, 360, 70);
      paint::fillStroke(cr, (i % 2) ? Rgb::hex(0xC81E30) : Rgb::hex(0x2E8A4A), 6);
    }
    cairo_rectangle(cr, 0, y + 400, 3000, 40);
    set(cr, Rgb::hex(0xD8C8E8));
    cairo_fill(cr);
    for (int k = 0; k < 60; ++k) {
      // The sine takes radians, so the garland repeats about every nine bulbs, or 450 px, and
      // swings 12 px either way. It is drawn after the awnings so it hangs across them.
      paint::ellipse(cr, 25 + k * 50, y + 20 + std::sin(k * 0.7) * 12, 8, 10);
      set(cr, (k % 3 == 0) ? Rgb::hex(0xFF3040) : (k % 3 == 1) ? Rgb::hex(0xFFD040) : Rgb::hex(0x40E060));
      cairo_fill(cr);
    }
  }
  writeImage(tree, "week5", "christmas/bgWalls", c);
}

void mallProps(ContentTree& tree) {
  {
    Canvas c(3000, 1700);
    cairo_t* cr = c.cr();
    for (int side : {0, 1}) {
      const double x0 = side ? 2100 : 300;
      // With the signs worked out, the left ramp has corners (300, 1500), (800, 600), (960, 600)
      // and (460, 1500). The right one mirrors it about x = 1200, so both climb towards the
      // middle.
      cairo_move_to(cr, x0, 1500);
      cairo_line_to(cr, x0 + (side ? -500 : 500), 600);
      cairo_line_to(cr, x0 + (side ? -500 : 500) + (side ? 160 : -160) * -1, 600);
      cairo_line_to(cr, x0 + (side ? 160 : -160) * -1 + 0, 1500);
      cairo_close_path(cr);
      paint::fillStroke(cr, Rgb::hex(0xA8A8C0), 8);
      for (int s = 0; s < 18; ++s) {
        const double t = s / 18.0;
        const double x = x0 + (side ? -500 : 500) * t;
        cairo_move_to(cr, x - 80 * (side ? -1 : 1) * 0, 1500 - 900 * t);
        // Each step spans the ramp's 160 px width from its outer edge. Steps rise 50 px apart,
        // from 1500 up to 650.
        cairo_line_to(cr, x + 160 * (side ? 1 : -1) * -1, 1500 - 900 * t);
        set(cr, Rgb::hex(0x6A6A80));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
      }
    }
    writeImage(tree, "week5", "christmas/bgEscalator", c);
  }
  {
    Canvas c(620, 1050);
    scenery::pineTree(c.cr(), 310, 1040, 600, 1030, Rgb::hex(0x1E7A3A), true, 4);
    writeImage(tree, "week5", "christmas/christmasTree", c);
  }
  {
    Canvas c(3000, 420);
    // The width is 25 * 120, so the ridge ends exactly at the right edge. It varies between y 35
    // and 85, within the canvas.
    scenery::snowBank(c.cr(), 3000, 420, 60, 8, Rgb::hex(0xF4F8FF));
    writeImage(tree, "week5", "christmas/fgSnow", c);
  }
}

void mallCrowds(ContentTree& tree) {
  {
    Sheet sheet;
    sheet.addAnimation("Upper Crowd Bob", 4, [](int i) {
      Canvas c(2000, 420);
      cairo_t* cr = c.cr();
      // Only i < 2 affects the drawing, so frames 0 and 1 match, as do 2 and 3. addImage then
      // stores two pictures for the four names.
      scenery::crowd(cr, 40, 1960, 420, 120, i < 2 ? 1.0 : 0.0, 31, true);
      // The balcony front is painted over the crowd to hide the lower bodies, which run past the
      // canvas bottom.
      cairo_rectangle(cr, 0, 330, 2000, 90);
      paint::fillStroke(cr, Rgb::hex(0xD8C8E8), 5);
      return c;
    });
    sheet.write(tree, "week5", "christmas/upperBop");
  }
  {
    Sheet sheet;
    sheet.addAnimation("Bottom Level Boppers", 4, [](int i) {
      Canvas c(2200, 560);
      // No railing is needed here: the bodies extend at least 90 px beyond the canvas bottom,
      // which cuts them off.
      scenery::crowd(c.cr(), 60, 2160, 560, 200, i < 2 ? 1.0 : 0.0, 47, true);
      return c;
    });
    sheet.write(tree, "week5", "christmas/bottomBop");
  }
  {
    Look santa = looks::parentDad();
    santa.height = 470;
    santa.torsoW = 40;
    santa.hair = Rgb::hex(0xF4F4F4);
    santa.hairStyle = Hair::Wild;
    santa.skin = Rgb::hex(0xF2C0A0);
    santa.glowEyes = false;
    santa.mic = false;
    santa.eyes = Rgb::hex(0x203040);
    Sheet sheet;
    buildCharacterSheet(sheet, figureRig(santa, 520, 560), {{"santa idle in fear", 4, [](int i) {
                                                               FrameLook f;
                                                               f.pose = poses::scared(i);
                                                               // Alternating between -4 and 4 shakes the figure by
                                                               // 8 px from one frame to the next.
                                                               f.dx = (i % 2) ? 4 : -4;
                                                               return f;
                                                             },
                                                             0, 0, 1}},
                        0, 0);
    sheet.write(tree, "week5", "christmas/santa");
  }
}

void mallEvil(ContentTree& tree) {
  {
    Canvas c(2800, 1600);
    cairo_t* cr = c.cr();
    paint::verticalGradient(cr, 0, 0, 2800, 1600, Rgb::hex(0x0A0210), Rgb::hex(0x3A0A1A));
    // The baseline is 300 px above the canvas bottom, so the gradient still shows beneath the
    // buildings. Only about 8 in 100 windows are lit.
    scenery::skyline(cr, 2800, 1300, 200, 700, Rgb::hex(0x140410), Rgb::hex(0xFF2040), 0.08, 66);
    paint::radialGlow(cr, 1400, 500, 700, Rgb::hex(0xFF1030), 0.25);
    writeImage(tree, "week5", "christmas/evilBG", c);
  }
  {
    Canvas c(720, 1120);
    cairo_t* cr = c.cr();
    // Undecorated, so the tree gets no baubles or star and its seed of 2 changes nothing; the red
    // spots below use their own generator.
    scenery::pineTree(cr, 360, 1110, 700, 1100, Rgb::hex(0x1A0A14), false, 2);
    paint::Rng rng(12);
    for (int i = 0; i < 14; ++i) {
      const double x = 360 + rng.range(-200, 200), y = rng.range(250, 950);
      paint::ellipse(cr, x, y, 14, 9);
      set(cr, Rgb::hex(0xFF2030));
      cairo_fill(cr);
      paint::radialGlow(cr, x, y, 40, Rgb::hex(0xFF2030), 0.4);
    }
    writeImage(tree, "week5", "christmas/evilTree", c);
  }
  {
    Canvas c(2400, 420);
    scenery::snowBank(c.cr(), 2400, 420, 50, 13, Rgb::hex(0xC8B0C8));
    writeImage(tree, "week5", "christmas/evilSnow", c);
  }
}

}  // namespace

// Appends a label and a function for each job; nothing is drawn here. Each function creates its
// own canvases and sheets and writes keys no other one uses, and none reads another's result, so a
// new stage needs only its function and one line here.
void addStageJobs(ArtJobs& jobs) {
  jobs.push_back({"stage", plainStage});
  jobs.push_back({"vireelStage", vireelStage});
  jobs.push_back({"spooky", spookyStage});
  jobs.push_back({"metro back", metroBack});
  jobs.push_back({"metro front", metroFront});
  jobs.push_back({"limo scenery", limoScenery});
  jobs.push_back({"limo sheets", limoSheets});
  jobs.push_back({"mall walls", mallWalls});
  jobs.push_back({"mall props", mallProps});
  jobs.push_back({"mall crowds", mallCrowds});
  jobs.push_back({"mall evil", mallEvil});
}
