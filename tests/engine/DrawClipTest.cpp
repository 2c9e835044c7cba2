// Pieces turned, huge or far, drawn through the camera in the headless (software)
// renderer: nothing crashes, what the view shows is where it belongs, the rest is left out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/ClippedCopy.h"
#include "engine/graphics/FlxGraphic.h"
#include "support/GameHarness.h"

namespace {

constexpr FlxColor kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlack = 0xFF000000;
constexpr int kWidth = 320, kHeight = 240;

// Four by two texels: the left half red, the right half green.
std::shared_ptr<FlxGraphic> halves() {
  // In this pixel format a 32-bit value reads as alpha, red, green, blue from the top byte down,
  // the same layout as the colour constants, so they can be filled in unconverted.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
  SDL_FillRect(s, &left, kRed);
  SDL_FillRect(s, &right, kGreen);
  return FlxGraphic::fromSurface(s);
}

using PieceSetup = std::function<void(FlxSprite&, FlxCamera&)>;

class PieceScreen : public FlxState {
 public:
  explicit PieceScreen(PieceSetup setup) : setup_(std::move(setup)) {}
  void create() override {
    auto sprite = std::make_shared<FlxSprite>();
    sprite->loadGraphic(halves());
    add(sprite);
    // Runs after the graphic is loaded and the sprite added, so a setup can change both the sprite
    // and the game camera before the first frame is drawn.
    setup_(*sprite, *FlxG::camera);
  }

 private:
  PieceSetup setup_;
};

// The sprite's pivot (its middle) on the middle of the screen, scaled and turned.
PieceSetup centred(double scale, double angle, bool flipX = false) {
  // Captures by value, because the returned function is called long after the arguments are gone.
  return [=](FlxSprite& s, FlxCamera&) {
    // The sprite is 4 by 2, so its middle is 2 right of and 1 below its position: (158, 119) puts
    // the pivot at (160, 120).
    s.setPosition(kWidth / 2.0 - 2, kHeight / 2.0 - 1);
    s.scale.set(scale, scale);
    s.angle = angle;
    s.flipX = flipX;
  };
}

struct Probe {
  int x, y;
  FlxColor expected;
};

// Along the sprite's own x axis from the middle of the screen, turned by `angle`.
Probe along(double distance, double angle, FlxColor expected) {
  // Screen y grows downwards, so a positive angle turns clockwise. A distance of 60 at 45 degrees
  // gives about 42 each way, the pixel (202, 162).
  const double a = angle * M_PI / 180;
  return {static_cast<int>(std::lround(kWidth / 2.0 + distance * std::cos(a))),
          static_cast<int>(std::lround(kHeight / 2.0 + distance * std::sin(a))), expected};
}

}  // namespace

// Probes on both sides of the line where red meets green show that a cut piece keeps its place and
// angle, not just its colour. At 400x the sprite is 1600 by 800 and covers the view even when
// turned; the point (20, 220) then lies about 28 pixels on the red side of the middle and (300,
// 20) as far on the green side.
TEST(DrawClip, TurnedHugeAndFarPiecesDrawOnlyWhatTheViewShows) {
  // The middle and two opposite corners must all keep the black background.
  const std::vector<Probe> nothing{{kWidth / 2, kHeight / 2, kBlack}, {5, 5, kBlack}, {kWidth - 5, kHeight - 5, kBlack}};
  struct Case {
    std::string name;
    PieceSetup setup;
    std::vector<Probe> probes;
  } cases[] = {
      {"20x, turned 45, far to the left",
       [](FlxSprite& s, FlxCamera&) {
         s.scale.set(20, 20);
         s.angle = 45;
         // Beyond the range of a 32-bit integer, so the position cannot pass through one on its
         // way to the renderer.
         s.x = -3e9;
       },
       nothing},
      {"400x, turned 45, over the whole view", centred(400, 45),
       {along(-60, 45, kRed), along(60, 45, kGreen), {20, 220, kRed}, {300, 20, kGreen}}},
      {"1000x upright, flipped, the halves meeting in the middle", centred(1000, 0, true),
       {{100, 120, kGreen}, {220, 120, kRed}, {2, 2, kGreen}, {317, 237, kRed}}},
      {"one texel far wider than the view, turned 30", centred(1e6, 30),
       {along(-50, 30, kRed), along(50, 30, kGreen)}},
      {"camera scrolled to 1e300 and turned",
       [](FlxSprite& s, FlxCamera& c) {
         s.setPosition(100, 100);
         c.scroll.set(1e300, 1e300);
         c.angle = 30;
       },
       nothing},
      {"camera placed at 1e300",
       [](FlxSprite& s, FlxCamera& c) {
         s.setPosition(100, 100);
         c.x = 1e300;
       },
       nothing},
      {"zoomed by 1e300", [](FlxSprite&, FlxCamera& c) { c.zoom = 1e300; }, nothing},
      {"turned by 1e300 degrees, out of view",
       [](FlxSprite& s, FlxCamera&) {
         s.angle = 1e300;
         // A sprite of 4 by 2 stays within a few pixels of this point however it is turned, so the
         // expected picture does not depend on what the huge angle comes to.
         s.setPosition(-50, -50);
       },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness harness([&] { return std::make_shared<PieceScreen>(c.setup); }, kWidth, kHeight);
    harness.runFrames(2);
    for (const Probe& p : c.probes)
      EXPECT_EQ(harness.pixel(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
  }
}

// Tests the plan without drawing. Skip means nothing to draw, Whole passes the piece on with its
// own numbers, and Cut replaces it by copies close to the view. Values that are not finite, and
// pieces without area, have to end as Skip.
TEST(DrawClip, ACopyIsPassedOnWholeNearTheViewAndCutFarBeyondIt) {
  const SDL_Rect view{0, 0, kWidth, kHeight};
  using Kind = ClippedCopy::Kind;
  // The piece turns about its own middle and shows the whole 4 by 2 source. The turned 40 pixel
  // square at x = -60 has its middle at -40 and reaches 28.3 to the right, so it ends at about
  // -11.7, still outside the view.
  auto piece = [](double x, double y, double w, double h, double angle, bool flip = false) {
    return ClippedCopy::Piece{{0, 0, 4, 2}, x, y, w, h, angle, w / 2, h / 2, flip, false};
  };
  struct Case {
    std::string name;
    ClippedCopy::Piece piece;
    Kind kind;
  } cases[] = {
      {"upright in view", piece(10, 20, 40, 20, 0), Kind::Whole},
      {"turned in view", piece(10, 20, 40, 20, 30), Kind::Whole},
      {"a background twice the view", piece(-160, -120, 640, 480, 0), Kind::Whole},
      {"left of the view", piece(-100, 20, 40, 20, 0), Kind::Skip},
      {"turned, its box just missing the view", piece(-60, 100, 40, 40, 45), Kind::Skip},
      {"not a number", piece(NAN, 20, 40, 20, 0), Kind::Skip},
      {"infinitely wide", piece(0, 20, INFINITY, 20, 0), Kind::Skip},
      {"turned by infinity", piece(0, 20, 40, 20, INFINITY), Kind::Skip},
      {"no area", piece(10, 20, 0, 20, 0), Kind::Skip},
      {"20x the view, turned", piece(-3040, -2280, 6400, 4800, 45), Kind::Cut},
      {"huge, flipped, from far left", piece(-3e9, -1e9, 4e9, 2e9, 0, true), Kind::Cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClippedCopy::Plan plan = ClippedCopy::plan(c.piece, view);
    ASSERT_EQ(plan.kind, c.kind);
    if (plan.kind == Kind::Skip) continue;
    ASSERT_FALSE(plan.copies.empty());
    if (plan.kind == Kind::Whole) {
      const ClippedCopy::Copy& whole = plan.copies.front();
      // The piece holds doubles and the copy floats, so the expected value is the rounded one,
      // compared exactly.
      EXPECT_EQ(whole.dst.x, float(c.piece.x));
      EXPECT_EQ(whole.dst.w, float(c.piece.w));
      EXPECT_EQ(whole.centre.x, float(c.piece.centreX));
      EXPECT_EQ(plan.angle, c.piece.angle);
      continue;
    }
    // What the renderer is handed lies about the view, whatever the piece's size.
    for (const ClippedCopy::Copy& copy : plan.copies) {
      // The limits are the view widened by 320 + 240 = 560 on every side: x from -560 to 880 and y
      // from -560 to 800.
      EXPECT_GT(copy.dst.x, -float(kWidth + kHeight));
      EXPECT_LT(copy.dst.x + copy.dst.w, float(2 * kWidth + kHeight));
      EXPECT_GT(copy.dst.y, -float(kWidth + kHeight));
      EXPECT_LT(copy.dst.y + copy.dst.h, float(kWidth + 2 * kHeight));
      // The cut part must stay inside the 4 by 2 source, or texels that do not belong to the piece
      // would be read.
      EXPECT_GE(copy.src.x, 0);
      EXPECT_LE(copy.src.x + copy.src.w, 4);
      EXPECT_GE(copy.src.y, 0);
      EXPECT_LE(copy.src.y + copy.src.h, 2);
    }
  }
}

TEST(DrawClip, APieceTurnedIntoViewAboutAFarPivotKeepsItsPlace) {
  // Half a turn about a pivot a million pixels off brings it back to (80..100, 100..120).
  const ClippedCopy::Piece far{{0, 0, 4, 2}, 2e6 - 100, 100, 20, 20, 180, -1e6 + 100, 10, false, false};
  const ClippedCopy::Plan plan = ClippedCopy::plan(far, {0, 0, kWidth, kHeight});
  ASSERT_EQ(plan.kind, ClippedCopy::Kind::Whole);
  ASSERT_EQ(plan.copies.size(), 1u);
  const ClippedCopy::Copy& copy = plan.copies.front();
  // The position plus the centre is the pivot of the copy, which must now be the middle of the
  // piece as seen on screen. Floats near 2e6 are 0.125 apart, so numbers left about the far pivot
  // could not meet this tolerance reliably.
  EXPECT_NEAR(copy.dst.x + copy.centre.x, 90, 1e-3);
  EXPECT_NEAR(copy.dst.y + copy.centre.y, 110, 1e-3);
  EXPECT_EQ(copy.dst.w, 20);
}
