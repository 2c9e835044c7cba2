// Frames drawn as the pieces that hold visible pixels: what the pieces cover, and that
// drawing them gives the same picture as drawing the whole frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/VisibleRegions.h"
#include "support/GameHarness.h"

namespace {

// The caller owns the surface and frees it with SDL_FreeSurface. The fixed 32-bit ARGB format lets
// the other helpers take colours as plain 0xAARRGGBB numbers.
SDL_Surface* blankSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0);
  return s;
}

// SDL_FillRect stores the value as it is and does not blend, so a later paint replaces an earlier
// one, alpha included. That is how a single pixel or an edge is made less than opaque below.
void paint(SDL_Surface* s, int x, int y, int w, int h, Uint32 argb) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, argb);
}

Uint32 at(const SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and may be longer than the visible row, so the row step comes from it
  // and not from the width. This holds for 32-bit surfaces only, and x and y must lie inside.
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Walks the size of the first surface, so the second must be at least as large.
int differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) differing += at(a, x, y) != at(b, x, y);
  return differing;
}

// Overlapping pieces would count twice. The product is widened to long before multiplying.
long area(const std::vector<SDL_Rect>& pieces) {
  long sum = 0;
  for (const auto& p : pieces) sum += long(p.w) * p.h;
  return sum;
}

// Every visible pixel of the frame lies in exactly one piece, and no piece leaves it.
void expectExactCover(const SDL_Surface* s, const SDL_Rect& frame, const std::vector<SDL_Rect>& pieces) {
  for (const auto& p : pieces) {
    EXPECT_GE(p.x, frame.x);
    EXPECT_GE(p.y, frame.y);
    EXPECT_LE(p.x + p.w, frame.x + frame.w);
    EXPECT_LE(p.y + p.h, frame.y + frame.h);
  }
  for (int y = frame.y; y < frame.y + frame.h; ++y)
    for (int x = frame.x; x < frame.x + frame.w; ++x) {
      int covering = 0;
      for (const auto& p : pieces) covering += x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
      // A fatal assertion returns from this function at the first bad pixel, which keeps one wrong
      // piece from printing thousands of failures. It also requires the function to return void. A
      // transparent pixel may lie in one piece or in none.
      if ((at(s, x, y) >> 24) != 0) ASSERT_EQ(covering, 1) << "visible pixel " << x << "," << y;
      else ASSERT_LE(covering, 1) << "pixel " << x << "," << y << " drawn twice";
    }
}

}  // namespace

TEST(VisibleRegions, PiecesCoverEveryVisiblePixelOnce) {
  SDL_Surface* s = blankSurface(200, 120);
  paint(s, 10, 5, 30, 100, 0xFF0000FF);   // a tall bar on the left
  paint(s, 150, 90, 40, 20, 0x80FF0000);  // a half-transparent block at the bottom right
  paint(s, 75, 60, 1, 1, 0x01FFFFFF);     // one faint pixel in the middle
  paint(s, 100, 4, 44, 14, 0xFF30C030);   // a canopy over two thin trunks that meet a branch
  paint(s, 104, 18, 3, 50, 0xFF604020);
  paint(s, 130, 18, 3, 50, 0xFF604020);
  paint(s, 104, 68, 29, 4, 0xFF604020);
  // The remainders spread the dots over x 50 to 89 and y 90 to 114, so every 2x2 dot stays on the
  // sheet. For i = 5 the dot is at (55, 100).
  for (int i = 0; i < 12; ++i) paint(s, 50 + i * 9 % 40, 90 + i * 7 % 25, 2, 2, 0xFFFFFFFF);  // scattered dots
  VisibleRegions regions(s);
  struct Case {
    SDL_Rect frame;
  } cases[] = {{{0, 0, 200, 120}}, {{12, 7, 150, 90}}, {{3, 3, 17, 17}}, {{-20, -20, 100, 300}}, {{101, 3, 37, 60}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.x << "," << c.frame.y << " " << c.frame.w << "x" << c.frame.h);
    SDL_Rect clipped;
    SDL_Rect whole{0, 0, s->w, s->h};
    // cover() gets the frame uncut while the check uses the part on the sheet, so cover() has to
    // do its own clipping. The frame at (-20, -20) is left with 80x120 at the origin.
    SDL_IntersectRect(&c.frame, &whole, &clipped);
    expectExactCover(s, clipped, regions.cover(c.frame));
  }
  // The bar, the block and the pixel are a small part of the sheet.
  EXPECT_LT(area(regions.cover({0, 0, 200, 120})), 200 * 120 / 3);
  // Canopy, trunks and branch are 616 + 300 + 116 = 1032 visible pixels out of 3168. The limit of
  // 1584 leaves some room for air inside the pieces, but not for the gap between the trunks.
  EXPECT_LT(area(regions.cover({100, 0, 44, 72})), 44 * 72 / 2) << "the air between the trunks is skipped";
  EXPECT_TRUE(regions.cover({150, 20, 40, 40}).empty()) << "air draws nothing";
  SDL_FreeSurface(s);
}

TEST(VisibleRegions, AnOpaqueFrameIsOnePiece) {
  SDL_Surface* s = blankSurface(64, 48);
  paint(s, 0, 0, 64, 48, 0xFF204060);
  // The frame starts and ends off any 8 px step and must still come back exactly, in the
  // coordinates of the sheet and not relative to the frame.
  auto pieces = VisibleRegions(s).cover({5, 3, 50, 40});
  ASSERT_EQ(pieces.size(), 1u);
  const SDL_Rect frame{5, 3, 50, 40};
  EXPECT_TRUE(SDL_RectEquals(&pieces[0], &frame));
  SDL_FreeSurface(s);
}

// Tiles are 8 px square, so the band fills three rows of them, from y 16, 24 and 32. The pixel at
// (40, 20) spoils the tile at (40, 16).
TEST(VisibleRegions, OpaqueCoreIsTheLargestBlockOfWholeOpaqueTiles) {
  SDL_Surface* s = blankSurface(100, 60);
  paint(s, 0, 16, 100, 24, 0xFF336699);  // an opaque band, rows 16..39
  paint(s, 40, 20, 1, 1, 0xFE336699);    // one pixel short of opaque breaks its tile
  paint(s, 0, 48, 30, 12, 0x80FFFFFF);   // half-transparent: hides nothing
  VisibleRegions regions(s);
  // In the first case the two rows below the broken tile give 96x16 = 1536 px, more than the 48x24
  // = 1152 to its right or the 40x24 = 960 to its left. In the third, the frame ends at y 39 and
  // cuts the last tile row, which leaves x 8 to 31 and y 24 to 31.
  struct Case {
    SDL_Rect frame, core;
  } cases[] = {
      {{0, 0, 100, 60}, {0, 24, 96, 16}},    // below the broken tile (the last column is cut by the edge)
      {{48, 0, 52, 60}, {48, 16, 48, 24}},   // right of it, all three rows
      {{3, 19, 30, 20}, {8, 24, 24, 8}},     // only tiles wholly inside the frame
      {{0, 44, 100, 16}, {0, 0, 0, 0}},      // nothing opaque
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.x << "," << c.frame.y << " " << c.frame.w << "x" << c.frame.h);
    const SDL_Rect core = regions.opaqueCore(c.frame);
    EXPECT_EQ(core.w, c.core.w);
    EXPECT_EQ(core.h, c.core.h);
    // The position of an empty core means nothing, so only its size is compared.
    if (c.core.w > 0) {
      EXPECT_EQ(core.x, c.core.x);
      EXPECT_EQ(core.y, c.core.y);
    }
  }
  SDL_FreeSurface(s);
}

namespace {

// The process id keeps test runs at the same time apart. Within one process each call gives the
// same folder, and creating it again does no harm.
std::filesystem::path scratchFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("zv-pieces-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A sprite sheet with two shapes and air between them, as a file-loaded graphic.
std::string writeSheet() {
  SDL_Surface* s = blankSurface(96, 80);
  paint(s, 4, 2, 20, 60, 0xFFE03030);
  // Partly transparent shapes are here on purpose: a piece drawn twice would blend twice and
  // change the picture.
  paint(s, 60, 50, 30, 24, 0xC030E030);
  paint(s, 30, 30, 2, 2, 0x40FFFFFF);
  std::string path = (scratchFolder() / "sheet.png").string();
  // PNG keeps the pixels exactly, so tests can compare loaded colours with the ones painted here.
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class SheetScreen : public FlxState {
 public:
  explicit SheetScreen(std::string path, bool flip) : path_(std::move(path)), flip_(flip) {}
  void create() override {
    auto sprite = std::make_shared<FlxSprite>(101, 57);
    sprite->loadGraphic(path_);
    sprite->flipX = flip_;
    // The two factors differ, so mixing up the axes would show.
    sprite->scale.set(flip_ ? 3 : 1, flip_ ? 2 : 1);
    add(sprite);
  }

 private:
  std::string path_;
  bool flip_;
};

}  // namespace

TEST(VisiblePiecesDrawing, SameFrameAsTheWholeCopy) {
  const std::string path = writeSheet();
  for (bool flipAndScale : {false, true}) {
    SCOPED_TRACE(flipAndScale ? "flipped, scaled x3 / x2" : "upright, scale 1");
    SDL_Surface* shots[2];
    for (int piecesOn = 0; piecesOn < 2; ++piecesOn) {
      // Each run loads the sheet afresh, so nothing prepared under the other setting, for a
      // harness that is already gone, is used again.
      GraphicCache::clear();
      FlxSprite::drawVisiblePieces = piecesOn == 1;
      GameHarness harness([&] { return std::make_shared<SheetScreen>(path, flipAndScale); }, 320, 240);
      harness.runFrames(1);
      shots[piecesOn] = harness.app().readGamePixels();
    }
    // The switch is static and outlives the test, so it is put back to its unset state for the
    // tests that follow.
    FlxSprite::drawVisiblePieces.reset();
    EXPECT_EQ(differingPixels(shots[0], shots[1]), 0);
    SDL_FreeSurface(shots[0]);
    SDL_FreeSurface(shots[1]);
  }
}

TEST(FileGraphic, PixelsReadBackAfterTheTextureTookThem) {
  const std::string path = writeSheet();
  GraphicCache::clear();
  GameHarness harness([&] { return std::make_shared<SheetScreen>(path, false); }, 320, 240);
  harness.runFrames(1);  // drawn: the texture exists and the decoded copy is gone
  auto graphic = GraphicCache::get(path);
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->getPixel(10, 10), 0xFFE03030u) << "read again from the file";
  // This spot is air in the file, as the second shape starts only at y 50. The new pixel therefore
  // shows only if drawing takes the change into account and does not keep to the parts that were
  // visible before.
  graphic->setPixel(70, 5, 0xFF0000FF);
  harness.runFrames(1);
  EXPECT_EQ(graphic->getPixel(70, 5), 0xFF0000FFu) << "a changed image keeps its own pixels";
  EXPECT_EQ(harness.pixel(101 + 70, 57 + 5), 0xFF0000FFu) << "and draws them";
}

namespace {

// An opaque wall drawn behind an opaque band that hides part of it.
class CoveredScreen : public FlxState {
 public:
  CoveredScreen(std::string back, std::string front, bool linked, double frontAlpha, bool flip)
      : back_(std::move(back)), front_(std::move(front)), linked_(linked), frontAlpha_(frontAlpha), flip_(flip) {}
  void create() override {
    auto wall = std::make_shared<FlxSprite>(7, 5);
    wall->loadGraphic(back_);
    wall->flipX = flip_;
    wall->scale.set(flip_ ? 2 : 1, flip_ ? 3 : 1);  // whole factors: the software renderer cuts cleanly
    add(wall);
    auto band = std::make_shared<FlxSprite>(-13, 90);
    // The band spans x -13 to 287 and y 90 to 150, so it reaches past the unscaled wall on both
    // sides.
    band->loadGraphic(front_);
    band->setAlpha(frontAlpha_);
    add(band);
    // The order of add() already puts the band in front. The link is the only difference between
    // the two runs, so it may change the amount drawn but not the picture.
    if (linked_) wall->coveredBy.push_back(band);
  }

 private:
  std::string back_, front_;
  bool linked_;
  double frontAlpha_;
  bool flip_;
};

// draw gets a fully transparent surface and must not free it. A file of the same name is replaced.
std::string writeImage(const std::string& name, int w, int h, const std::function<void(SDL_Surface*)>& draw) {
  SDL_Surface* s = blankSurface(w, h);
  draw(s);
  std::string path = (scratchFolder() / name).string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

}  // namespace

TEST(VisiblePiecesDrawing, WhatAnOpaqueSpriteInFrontHidesIsLeftOutWithTheSamePicture) {
  const std::string wall = writeImage("wall.png", 200, 160, [](SDL_Surface* s) {
    // The largest value, 150 * 1500 = 225000, fits in the 24 colour bits, so every stripe has its
    // own colour and stays opaque.
    for (int y = 0; y < 160; y += 10) paint(s, 0, y, 200, 10, 0xFF000000 | (y * 1500));  // stripes show any shift
  });
  const std::string band = writeImage("band.png", 300, 60, [](SDL_Surface* s) {
    paint(s, 0, 0, 300, 60, 0xFF20A040);
    paint(s, 0, 0, 300, 6, 0x8020A040);  // a soft top edge hides nothing
  });
  struct Case {
    const char* name;
    double frontAlpha;
    bool flip;
    bool lessFill;
  } cases[] = {
      {"opaque band", 1.0, false, true},
      {"opaque band, wall flipped and scaled", 1.0, true, true},
      {"translucent band hides nothing", 0.5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* shots[2];
    double fill[2];
    for (int linked = 0; linked < 2; ++linked) {
      GraphicCache::clear();
      FlxSprite::drawVisiblePieces = true;
      GameHarness harness([&] { return std::make_shared<CoveredScreen>(wall, band, linked == 1, c.frontAlpha, c.flip); },
                          320, 240);
      // One frame goes by uncounted, so the totals cover a single later frame and not the first
      // one after loading.
      harness.runFrames(1);
      RenderStats::reset();
      RenderStats::setEnabled(true);
      harness.runFrames(1);
      RenderStats::setEnabled(false);
      fill[linked] = RenderStats::totals().fillPixels;
      shots[linked] = harness.app().readGamePixels();
    }
    FlxSprite::drawVisiblePieces.reset();
    EXPECT_EQ(differingPixels(shots[0], shots[1]), 0);
    // At scale 1 the band's 54 opaque rows hide 200 * 54 = 10800 px of the wall. Asking for more
    // than 6000 leaves room for a hidden area rounded down to whole tiles.
    if (c.lessFill) EXPECT_LT(fill[1], fill[0] - 200 * 30);
    else EXPECT_EQ(fill[1], fill[0]);
    SDL_FreeSurface(shots[0]);
    SDL_FreeSurface(shots[1]);
  }
}
