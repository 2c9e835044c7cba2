/*
 * Checks bars and trails by their numbers and by the pixels they draw. The first bar test calls
 * update() by hand; the other bar tests put a bar into a scene, let a harness run frames and read
 * the colour at chosen pixels. A bar with a getter picks up a changed variable at an update, so
 * one comes before the check. The trail tests alter the target between updates and compare the
 * copies with its recorded states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/addons/FlxBar.h"
#include "engine/addons/FlxTrail.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "support/GameHarness.h"

namespace {

TEST(BarTest, PercentFollowsTheGetterWithinTheRange) {
  struct Case {
    double value, min, max, percent;
  };
  // Values outside the range are clamped: 2.05 on 0..2 gives 100 and -0.5 gives 0. NAN and the
  // range 2..2 have to give 0, where a plain (value - min) / (max - min) would give NAN or
  // infinity.
  const Case cases[] = {{2.05, 0, 2, 100}, {1, 0, 2, 50}, {-0.5, 0, 2, 0}, {45000, 0, 90000, 50},
                        {NAN, 0, 2, 0},    {3, 2, 2, 0}};
  for (const auto& c : cases) {
    double field = 0;
    FlxBar bar(0, 0, FlxBarFillDirection::RIGHT_TO_LEFT, 100, 10, [&] { return field; }, c.min, c.max);
    field = c.value;
    EXPECT_DOUBLE_EQ(bar.percent(), 0) << "read at update, not before";
    bar.update(0);
    EXPECT_DOUBLE_EQ(bar.percent(), c.percent) << c.value << " on " << c.min << ".." << c.max;
    EXPECT_GE(bar.value(), c.min);
    EXPECT_LE(bar.value(), c.max);
  }
  // With no getter and no range given, 25 percent reads back as the value 25, as on a range of 0
  // to 100.
  FlxBar free(0, 0);
  free.setPercent(25);
  EXPECT_DOUBLE_EQ(free.value(), 25);
}

// One bar on screen; reads which columns or rows show the filled colour.
class BarScene : public FlxState {
 public:
  BarScene(FlxBarFillDirection dir, int w, int h, double value) : value(value), dir_(dir), w_(w), h_(h) {}
  void create() override {
    // The getter captures this, so the scene must outlive its bar. On the range 0..1 the value is
    // the filled fraction.
    bar = std::make_shared<FlxBar>(0, 0, dir_, w_, h_, [this] { return value; }, 0, 1);
    bar->createFilledBar(kEmpty, kFilled);
    add(bar);
  }
  static constexpr FlxColor kEmpty = 0xFFFF0000, kFilled = 0xFF00FF00;
  double value;  // what the bar's getter reads
  std::shared_ptr<FlxBar> bar;

 private:
  FlxBarFillDirection dir_;
  int w_, h_;
};

TEST(BarTest, FillDirectionsPaintTheFilledPartFromTheirStart) {
  using D = FlxBarFillDirection;
  struct Case {
    D dir;
    int w, h;
    int filledX, filledY, emptyX, emptyY;  // one pixel each side of the 25 % boundary
  };
  // A quarter of 100 pixels is 25, so left to right fills columns 0 to 24 and right to left 75 to
  // 99. Inside out, the 25 pixels lie about the middle, roughly 37 to 62: 50 is filled, 36 is not.
  const Case cases[] = {{D::LEFT_TO_RIGHT, 100, 10, 24, 5, 25, 5},  {D::RIGHT_TO_LEFT, 100, 10, 75, 5, 74, 5},
                        {D::TOP_TO_BOTTOM, 10, 100, 5, 24, 5, 25},  {D::BOTTOM_TO_TOP, 10, 100, 5, 75, 5, 74},
                        {D::HORIZONTAL_INSIDE_OUT, 100, 10, 50, 5, 36, 5}};
  for (const auto& c : cases) {
    auto scene = std::make_shared<BarScene>(c.dir, c.w, c.h, 0.25);
    GameHarness harness([&] { return scene; }, 200, 200);
    harness.runFrames(1);
    SCOPED_TRACE(static_cast<int>(c.dir));
    EXPECT_EQ(harness.pixel(c.filledX, c.filledY), BarScene::kFilled);
    EXPECT_EQ(harness.pixel(c.emptyX, c.emptyY), BarScene::kEmpty);
  }
}

TEST(BarTest, RepaintsWhenTheValueChangesAndHonoursDivisions) {
  auto scene = std::make_shared<BarScene>(FlxBarFillDirection::RIGHT_TO_LEFT, 100, 10, 1.0);
  GameHarness harness([&] { return scene; }, 200, 200);
  harness.runFrames(1);
  EXPECT_EQ(harness.pixel(0, 5), BarScene::kFilled);
  scene->value = 0.5;
  harness.runFrames(1);
  EXPECT_EQ(harness.pixel(49, 5), BarScene::kEmpty);
  EXPECT_EQ(harness.pixel(50, 5), BarScene::kFilled);

  scene->bar->numDivisions = 4;  // 0.74 shows as two quarters
  scene->value = 0.74;
  harness.runFrames(1);
  // 0.74 * 4 = 2.96 is cut down to 2 of 4. Rounding to 3 would fill from column 25 on and include
  // 49.
  EXPECT_EQ(harness.pixel(49, 5), BarScene::kEmpty);
  EXPECT_EQ(harness.pixel(50, 5), BarScene::kFilled);
}

TEST(BarTest, BorderFramesBothParts) {
  auto scene = std::make_shared<BarScene>(FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10, 0.5);
  GameHarness harness([&] { return scene; }, 200, 200);
  // Replaces the borderless bar painted in create(). The harness has to be built first, because
  // the bar pointer is null until create() has run.
  scene->bar->createFilledBar(BarScene::kEmpty, BarScene::kFilled, true, 0xFF0000FF);
  harness.runFrames(1);
  EXPECT_EQ(harness.pixel(0, 5), 0xFF0000FFu);
  EXPECT_EQ(harness.pixel(99, 5), 0xFF0000FFu);
  EXPECT_EQ(harness.pixel(20, 0), 0xFF0000FFu);
  EXPECT_EQ(harness.pixel(20, 5), BarScene::kFilled);
  EXPECT_EQ(harness.pixel(80, 5), BarScene::kEmpty);
}

// A two-cell sheet, so the recorded frame can be told apart.
std::shared_ptr<FlxSprite> trailTarget() {
  auto target = std::make_shared<FlxSprite>(100, 50);
  target->loadGraphic(FlxGraphic::fromColor(20, 10, 0xFFFFFFFF), true, 10, 10);
  target->offset.set(3, 4);
  return target;
}

TEST(TrailTest, CopiesAppearEveryDelayUpdatesWithFallingAlpha) {
  auto target = trailTarget();
  // Four copies, one recording every 24 updates, alpha 0.3 for the newest and 0.069 less for each
  // older one.
  FlxTrail trail(target, nullptr, 4, 24, 0.3, 0.069);
  ASSERT_EQ(trail.trailLength(), 4);
  const double alphas[] = {0.3, 0.231, 0.162, 0.093};
  for (int n = 1; n <= 5; ++n) {
    for (int i = 0; i < 24; ++i) {
      target->x += 1;
      trail.update(1.0 / 120);
    }
    const int shown = std::min(n, 4);
    EXPECT_EQ(trail.shownCopies(), shown) << n;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(trail.group.members[k]->exists, k < shown) << n << " copy " << k;
      EXPECT_NEAR(trail.group.members[k]->alpha(), alphas[k], 1e-9);
    }
  }
  // Newest first: copy k shows where the target stood k recordings ago, less its offset.
  for (int k = 0; k < 4; ++k) {
    // The target ends at 100 + 5 * 24 = 220 and the last update also records, so copy 0 is at 217
    // and copy 3 at 145.
    EXPECT_DOUBLE_EQ(trail.group.members[k]->x, target->x - 3 - 24.0 * k) << k;
    EXPECT_DOUBLE_EQ(trail.group.members[k]->y, 46);
  }
}

TEST(TrailTest, CopiesMirrorFrameFlipScaleAndAngle) {
  auto target = trailTarget();
  FlxTrail trail(target, nullptr, 2, 1, 0.5, 0.1);
  target->animation.setFrameIndex(1);
  target->flipX = true;
  target->scale.set(2, 3);
  target->angle = 45;
  // The delay of 1 counts updates, not time, so even a step of 0 records. Undoing the flip before
  // the second recording shows that the older copy keeps its own state.
  trail.update(0);
  target->flipX = false;
  trail.update(0);
  const auto& older = *trail.group.members[1];
  EXPECT_EQ(older.animation.frameIndex(), 1);
  EXPECT_TRUE(older.flipX);
  EXPECT_FALSE(trail.group.members[0]->flipX);
  EXPECT_DOUBLE_EQ(older.scale.y, 3);
  EXPECT_DOUBLE_EQ(older.angle, 45);
  EXPECT_EQ(older.frames(), target->frames());
}

}  // namespace
