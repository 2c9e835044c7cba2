// The pixel-art week: characters, school stages and crowd, drawn at 1/6 scale without smoothing.
#include <cmath>
#include <cstdio>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/CastRigs.h"
#include "art/Scenery.h"
#include "art/Sheet.h"

using poses::Dir;

namespace {

Look pixelLook(Look l, double height) {
  l.height = height;
  l.outline = 100.0 / height;  // one pixel
  return l;
}

Canvas pixelCanvas(int w, int h) {
  Canvas c(w, h);
  cairo_set_antialias(c.cr(), CAIRO_ANTIALIAS_NONE);
  return c;
}

void bfPixel(ContentTree& tree) {
  const Rig rig = figureRig(pixelLook(looks::zorbit(), 50), 40, 56, true);
  const std::vector<CharacterAnim> a = {
      idleAnim("BF IDLE", 0, 0),
      singAnim("BF UP NOTE", Dir::Up, 0, 0),
      singAnim("BF LEFT NOTE", Dir::Left, 0, 0),
      singAnim("BF RIGHT NOTE", Dir::Right, 0, 0),
      singAnim("BF DOWN NOTE", Dir::Down, 0, 0),
      missAnim("BF UP MISS", Dir::Up, 0, 0),
      missAnim("BF LEFT MISS", Dir::Left, 0, 0),
      missAnim("BF RIGHT MISS", Dir::Right, 0, 0),
      missAnim("BF DOWN MISS", Dir::Down, 0, 0),
  };
  Sheet sheet;
  buildCharacterSheet(sheet, rig, a, 0, 0, false, 6);
  sheet.write(tree, "week6", "retro/bfPixel");
}

void bfPixelDead(ContentTree& tree) {
  const Rig rig = figureRig(pixelLook(looks::zorbit(), 50), 48, 60, true);
  auto fall = [](int i) {
    FrameLook f;
    const double k = std::min(1.0, i / 12.0);
    f.pose = poses::idle(0, 1);
    f.pose.crouch = k;
    f.pose.bob = k;
    f.pose.lean = 0.45 * k;
    f.pose.squint = k;
    f.pose.frown = true;
    f.tintAmount = 0.5 * k;
    f.tint = {0.3, 0.35, 0.85};
    return f;
  };
  auto loop = [fall](int i) {
    FrameLook f = fall(12);
    f.pose.bob = 1.0 - 0.2 * (i % 2);
    return f;
  };
  auto confirm = [fall](int i) {
    FrameLook f = fall(12);
    f.pose.crouch = 1.0 - i / 7.0;
    f.glow = std::min(0.9, i / 6.0);
    return f;
  };
  const std::vector<CharacterAnim> a = {
      {"BF Dies pixel", 16, fall, 0, 0, 1},
      {"Retry Loop", 4, loop, -37, 0, 2},
      {"RETRY CONFIRM", 8, confirm, -37, 0, 1},
  };
  Sheet sheet;
  buildCharacterSheet(sheet, rig, a, 0, 0, false, 6);
  sheet.write(tree, "week6", "retro/bfPixelsDEAD");
}

void gfPixel(ContentTree& tree) {
  Look gf = pixelLook(looks::gf(), 56);
  gf.height *= 6;  // the rig draws the look and the speaker at 1/6 of their stage size
  Rig rig = gfRig(gf, Speaker::Stage, 1.0 / 6);
  rig.width = 76;
  rig.height = 100;
  rig.feetX = 38;
  rig.feetY = 99;
  rig.pixel = true;
  Sheet sheet;
  buildCharacterSheet(sheet, rig, {{"GF IDLE", 31, [](int i) { return gfDanceFrame(i); }, 0, 0, 2}}, 0, 0, false, 6);
  sheet.write(tree, "week6", "retro/gfPixel");
}

void kohaiSheet(ContentTree& tree) {
  const Look calm = pixelLook(looks::kohai(), 52), angry = pixelLook(looks::kohaiAngry(), 52);
  Rig rig = figureRig(calm, 44, 58, true);
  // The x6 sprite is scaled about its frame's centre, and her camera aims 430 px above the
  // middle of its hitbox: this tall a frame, with room below her feet, frames her mid-screen
  // with her feet on the street beside the others.
  rig.height = 171;
  rig.feetY = 125;
  rig.draw = [calm, angry](cairo_t* cr, double x, double y, const FrameLook& f) {
    drawFigure(cr, x, y, f.actor == 1 ? angry : calm, f.pose);
  };
  auto angryAnim = [](CharacterAnim a) {
    auto inner = a.frame;
    a.frame = [inner](int i) {
      FrameLook f = inner(i);
      f.actor = 1;
      f.pose.frown = true;
      f.pose.mouth = std::max(f.pose.mouth, 0.5);
      return f;
    };
    return a;
  };
  const std::vector<CharacterAnim> a = {
      idleAnim("Kohai Idle", 0, 0),
      singAnim("KOHAI UP NOTE", Dir::Up, 5, 37),
      singAnim("KOHAI LEFT NOTE", Dir::Left, 40, 0),
      singAnim("KOHAI RIGHT NOTE", Dir::Right, 0, 0),
      singAnim("KOHAI DOWN NOTE", Dir::Down, 14, 0),
      angryAnim(idleAnim("Angry Kohai Idle", 0, 0)),
      angryAnim(singAnim("Angry Kohai UP NOTE", Dir::Up, 5, 37)),
      angryAnim(singAnim("Angry Kohai LEFT NOTE", Dir::Left, 40, 0)),
      angryAnim(singAnim("Angry Kohai RIGHT NOTE", Dir::Right, 0, 0)),
      angryAnim(singAnim("Angry Kohai DOWN NOTE", Dir::Down, 14, 0)),
  };
  Sheet sheet;
  buildCharacterSheet(sheet, rig, a, 0, 0, false, 6);
  sheet.write(tree, "week6", "retro/kohai");
}

void spiritSheet(ContentTree& tree) {
  const Look look = pixelLook(looks::spirit(), 70);
  Rig rig = figureRig(look, 60, 80, true);
  // Her camera aims 100 px above the middle of the x6 hitbox, and the table draws her 280 px
  // lower than it: this frame, feet well above its bottom, frames her mid-screen standing on
  // the school's ground. The far-off down pose gets frames of its own size.
  rig.height = 145;
  rig.feetY = 110;
  rig.framePerAnimation = true;
  const Rig base = rig;
  rig.draw = [base](cairo_t* cr, double x, double y, const FrameLook& f) {
    paint::radialGlow(cr, x, y - 36, 44, Rgb::hex(0xFF2050), 0.35);
    base.draw(cr, x, y, f);
  };
  auto glitchy = [](CharacterAnim a) {
    auto inner = a.frame;
    a.frame = [inner](int i) {
      FrameLook f = inner(i);
      f.dx = (i % 3) - 1;
      f.tintAmount = 0.15;
      f.tint = {0.8, 0.1, 0.3};
      return f;
    };
    return a;
  };
  const std::vector<CharacterAnim> a = {
      glitchy(idleAnim("idle spirit_", -220, -280)),
      glitchy(singAnim("up_", Dir::Up, -220, -240)),
      glitchy(singAnim("right_", Dir::Right, -220, -280)),
      glitchy(singAnim("left_", Dir::Left, -200, -280)),
      glitchy(singAnim("spirit down_", Dir::Down, 170, 110)),
  };
  Sheet sheet(Sheet::Format::Packer);
  buildCharacterSheet(sheet, rig, a, -220, -280, false, 6);
  sheet.write(tree, "week6", "retro/spirit");
}

// --- school stages (the game scales them to the sky's width x 6) ---
// Wide enough that the player's view, at the right of the stage, ends on the school and
// its trees rather than on the sky behind them.
constexpr int kSchoolWidth = 320;
constexpr double kSchoolMiddle = (kSchoolWidth - 256) / 2.0;  // the pieces drawn for 256 px, centred

void schoolScenery(ContentTree& tree) {
  {
    Canvas c = pixelCanvas(kSchoolWidth, 144);
    cairo_t* cr = c.cr();
    const Rgb bands[] = {Rgb::hex(0x6A8AF0), Rgb::hex(0x8AA8F8), Rgb::hex(0xB0C4FA), Rgb::hex(0xF8C8E0)};
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, 0, i * 36, kSchoolWidth, 36);
      paint::set(cr, bands[i]);
      cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {
      cairo_rectangle(cr, 20 + k * 50, 20 + (k % 2) * 18, 26, 6);
      cairo_rectangle(cr, 26 + k * 50, 16 + (k % 2) * 18, 14, 4);
      paint::set(cr, {1, 1, 1});
      cairo_fill(cr);
    }
    writeImage(tree, "week6", "retro/retroSky", c);
  }
  {
    Canvas c = pixelCanvas(kSchoolWidth, 144);
    cairo_t* cr = c.cr();
    cairo_translate(cr, kSchoolMiddle, 0);
    cairo_rectangle(cr, 40, 40, 176, 70);
    paint::set(cr, Rgb::hex(0xF0E0C8));
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 34, 176, 6);
    paint::set(cr, Rgb::hex(0xA04A4A));
    cairo_fill(cr);
    cairo_rectangle(cr, 116, 20, 24, 20);
    paint::set(cr, Rgb::hex(0xF0E0C8));
    cairo_fill(cr);
    paint::ellipse(cr, 128, 28, 6, 6);
    paint::set(cr, Rgb::hex(0x4A4A6A));
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 10; ++col) {
        cairo_rectangle(cr, 48 + col * 17, 46 + row * 20, 10, 12);
        paint::set(cr, Rgb::hex(0x6AA0D8));
        cairo_fill(cr);
      }
    writeImage(tree, "week6", "retro/retroSchool", c);
  }
  {
    // Taller than the sky so the ground reaches below the characters' feet.
    Canvas c = pixelCanvas(kSchoolWidth, 200);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 106, kSchoolWidth, 94);
    paint::set(cr, Rgb::hex(0x8A8A9A));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 104, kSchoolWidth, 3);
    paint::set(cr, Rgb::hex(0xD8D8E0));
    cairo_fill(cr);
    for (int k = 0; k < kSchoolWidth / 16; ++k) {
      cairo_rectangle(cr, k * 16 + 3, 150, 8, 2);
      paint::set(cr, Rgb::hex(0xF8F8F8));
      cairo_fill(cr);
    }
    writeImage(tree, "week6", "retro/retroStreet", c);
  }
  {
    // Resized to 0.8 of the sky's drawn width: as wide, in proportion, as the sky.
    constexpr int kWidth = kSchoolWidth * 160 / 256;
    Canvas c = pixelCanvas(kWidth, 80);
    cairo_t* cr = c.cr();
    for (int k = 0; k < kWidth / 20; ++k) {
      paint::ellipse(cr, 10 + k * 20, 52, 14, 14);
      paint::set(cr, Rgb::hex(0x3A8A4A).mix(Rgb::hex(0x6AC06A), (k % 2) * 0.5));
      cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 56, kWidth, 24);
    paint::set(cr, Rgb::hex(0x2A6A3A));
    cairo_fill(cr);
    writeImage(tree, "week6", "retro/retroTreesBack", c);
  }
}

void schoolAnimated(ContentTree& tree) {
  {
    Sheet sheet(Sheet::Format::Packer);
    for (int i = 0; i < 19; ++i) {
      // Resized to 1.4 of the sky's drawn width: as wide, in proportion, as the sky.
      Canvas c = pixelCanvas(kSchoolWidth, 256);
      cairo_t* cr = c.cr();
      const double sway = std::sin(i / 19.0 * 2 * M_PI) * 2;
      for (int side : {0, 1}) {
        const double x = kSchoolMiddle + (side ? 220 : 36);
        cairo_rectangle(cr, x - 5, 120, 10, 136);
        paint::set(cr, Rgb::hex(0x6A4A3A));
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
          paint::ellipse(cr, x + sway + (k % 3 - 1) * 18, 90 + (k / 3) * 22, 22, 18);
          paint::set(cr, Rgb::hex(0xF8A8C8).mix(Rgb::hex(0xF070A8), (k % 2) * 0.6));
          cairo_fill(cr);
        }
      }
      char name[32];
      std::snprintf(name, sizeof name, "trees_%04d", i);
      sheet.addFrame(name, sheet.addImage(c));
    }
    sheet.write(tree, "week6", "retro/retroTrees");
  }
  {
    Sheet sheet;
    sheet.addAnimation("PETALS ALL", 8, [](int i) {
      Canvas c = pixelCanvas(kSchoolWidth, 144);
      cairo_t* cr = c.cr();
      paint::Rng rng(3);
      for (int k = 0; k < 36; ++k) {
        const double x = std::fmod(rng.range(0, kSchoolWidth) + i * 5, kSchoolWidth);
        const double y = std::fmod(rng.range(0, 144) + i * 3, 144);
        cairo_rectangle(cr, x, y, 2, 2);
        paint::set(cr, Rgb::hex(0xF8A8C8));
        cairo_fill(cr);
      }
      return c;
    });
    sheet.write(tree, "week6", "retro/petals");
  }
  {
    // Four students in a row, smaller than the singers: they stand back on the school's
    // grounds. The frightened version shrinks back with frowns.
    Sheet sheet;
    const Rgb hairs[4] = {Rgb::hex(0x6A3A2A), Rgb::hex(0xF0D070), Rgb::hex(0x2A2A3A), Rgb::hex(0xD07090)};
    for (int scared = 0; scared < 2; ++scared) {
      const std::string prefix = scared ? "BG fangirls dissuaded" : "BG girls group";
      sheet.addAnimation(prefix, 30, [&](int i) {
        Canvas c = pixelCanvas(120, 44);
        FrameLook f = gfDanceFrame(i == 30 ? 0 : (i / 2) * 2);
        if (scared) {
          f.pose.frown = true;
          f.pose.lean *= 0.3;
          f.pose.bob = 0.5;
        }
        for (int k = 0; k < 4; ++k) {
          Look l = pixelLook(looks::kohai(), 30);
          l.hair = hairs[k];
          l.hairStyle = k % 2 ? Hair::Bob : Hair::Long;
          l.mic = false;
          drawFigure(c.cr(), 15 + k * 30, 43, l, f.pose);
        }
        return c;
      });
    }
    sheet.write(tree, "week6", "retro/bgFreaks");
  }
  {
    Sheet sheet;
    // Scaled x6 about its centre: tall enough to reach below the characters, and wide
    // enough that the player's view, far right of it, ends on the school and not on black.
    constexpr int kWidth = 320;
    sheet.addAnimation("background 2", 4, [](int i) {
      Canvas c = pixelCanvas(kWidth, 240);
      cairo_t* cr = c.cr();
      cairo_rectangle(cr, 0, 0, kWidth, 240);
      paint::set(cr, Rgb::hex(0x1A0410));
      cairo_fill(cr);
      for (int row = 0; row < 6; ++row) {
        cairo_rectangle(cr, 0, row * 12 + (i % 2), kWidth, 2);
        paint::set(cr, Rgb::hex(0x5A0A2A), 0.7);
        cairo_fill(cr);
      }
      cairo_translate(cr, (kWidth - 256) / 2.0, 0);  // the building in the middle
      cairo_move_to(cr, 40, 110);
      cairo_line_to(cr, 50 + i, 40);
      cairo_line_to(cr, 206 - i, 36);
      cairo_line_to(cr, 216, 110);
      cairo_close_path(cr);
      paint::set(cr, Rgb::hex(0x3A0A1A));
      cairo_fill(cr);
      for (int col = 0; col < 8; ++col) {
        cairo_rectangle(cr, 60 + col * 18, 56 + ((col + i) % 3), 8, 10);
        paint::set(cr, Rgb::hex(0xFF2040), 0.6 + 0.1 * ((col + i) % 4));
        cairo_fill(cr);
      }
      cairo_identity_matrix(cr);
      cairo_rectangle(cr, 0, 110, kWidth, 130);
      paint::set(cr, Rgb::hex(0x2A0A1A));
      cairo_fill(cr);
      return c;
    });
    sheet.write(tree, "week6", "retro/animatedEvilSchool");
  }
}

}  // namespace

void addPixelCharacterJobs(ArtJobs& jobs) {
  jobs.push_back({"bf-pixel", bfPixel});
  jobs.push_back({"bf-pixel-dead", bfPixelDead});
  jobs.push_back({"gf-pixel", gfPixel});
  jobs.push_back({"kohai", kohaiSheet});
  jobs.push_back({"spirit", spiritSheet});
}

void addRetroStageJobs(ArtJobs& jobs) {
  jobs.push_back({"school scenery", schoolScenery});
  jobs.push_back({"school animated", schoolAnimated});
}
