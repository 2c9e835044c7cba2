// The positioning screen: its defaults, and dragging the rating display with the mouse in
// the HUD camera's coordinates (the ones the play screen draws it in).
#include <gtest/gtest.h>

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Dynamic.h"
#include "engine/display/FlxSprite.h"
#include "options/GameplayCustomizeState.h"
#include "options/OptionsMenu.h"
#include "options/ScreenFixture.h"
#include "services/PresenceClient.h"

namespace {

using optionstest::ScreenFixture;

// The pointer and button helpers feed events straight into FlxG::mouse, so a test has to run a
// frame afterwards before the screen acts on them.
class PositioningScreen : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The song position is static and outlives a test, so one left by an earlier song would carry
    // over.
    Conductor::songPosition = 0;
  }
  void pointer(double x, double y) { FlxG::mouse.onMove(x, y); }
  void button(bool down) { FlxG::mouse.onButton(1, down); }
  static double saved(const char* key) { return dyn::toFloat(FlxG::save.get(key)); }
};

TEST_F(PositioningScreen, FirstVisitPlacesTheDisplayAtItsDefaultWithoutMarkingItPlaced) {
  FlxG::save.set(SaveData::downscroll, true);
  auto* screen = open<GameplayCustomizeState>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(PresenceClient::last().details, "Customizing Gameplay");
  EXPECT_EQ(saved(SaveData::changedHitX), 569);
  EXPECT_EQ(saved(SaveData::changedHitY), 310);
  EXPECT_FALSE(dyn::toBool(FlxG::save.get(SaveData::changedHit)));
  EXPECT_EQ(screen->sick->x, 569);
  EXPECT_EQ(screen->sick->y, 310);
  EXPECT_EQ(screen->strumLine->y, 555) << "downscroll puts the receptor line at the bottom";
  ASSERT_EQ(screen->strumLineNotes->members.size(), 8u);
  EXPECT_EQ(screen->strumLineNotes->members[4]->x, 50 + 640);
  EXPECT_TRUE(FlxG::mouse.visible);
}

TEST_F(PositioningScreen, DraggingKeepsTheDisplayCentredUnderThePointerAndTheReleaseStoresIt) {
  auto* screen = open<GameplayCustomizeState>();
  const double w = screen->sick->width, h = screen->sick->height;
  ASSERT_GT(w, 0);
  EXPECT_NE(FlxG::camera->scroll.x, 0) << "the stage camera is scrolled and zoomed, unlike the HUD";
  // The press lands on the exact centre of the display at its default place, so grabbing it causes
  // no jump of its own.
  pointer(569 + w / 2, 310 + h / 2);
  button(true);
  harness_->runFrames(1);
  for (int step = 1; step <= 20; ++step) {
    pointer(569 + w / 2 + 6 * step, 310 + h / 2 + 4 * step);
    harness_->runFrames(1);
  }
  // The end of the drag: 20 steps of 6 across and 4 down make 120 and 80.
  const double px = 569 + w / 2 + 120, py = 310 + h / 2 + 80;
  EXPECT_DOUBLE_EQ(screen->sick->x + w / 2, px);
  EXPECT_DOUBLE_EQ(screen->sick->y + h / 2, py);
  EXPECT_FALSE(dyn::toBool(FlxG::save.get(SaveData::changedHit))) << "nothing is stored until the release";
  button(false);
  harness_->runFrames(1);
  // The record holds the top left corner, not the pointer, so half the size comes off again: 569 +
  // 120 = 689 and 310 + 80 = 390.
  EXPECT_DOUBLE_EQ(saved(SaveData::changedHitX), px - w / 2);
  EXPECT_DOUBLE_EQ(saved(SaveData::changedHitY), py - h / 2);
  EXPECT_TRUE(dyn::toBool(FlxG::save.get(SaveData::changedHit)));

  tap(FlxKey::ESCAPE);
  EXPECT_NE(current<OptionsMenu>(), nullptr);
  EXPECT_FALSE(FlxG::mouse.visible);
}

TEST_F(PositioningScreen, AReleaseAwayFromTheDisplayStoresNothing) {
  auto* screen = open<GameplayCustomizeState>();
  // Far left of the display, whose left edge is at 569, so the press grabs nothing and the release
  // has nothing to store.
  pointer(40, 680);
  button(true);
  harness_->runFrames(3);
  button(false);
  harness_->runFrames(1);
  EXPECT_FALSE(dyn::toBool(FlxG::save.get(SaveData::changedHit)));
  EXPECT_EQ(saved(SaveData::changedHitX), 569);
  EXPECT_EQ(screen->sick->x, 569);
}

TEST_F(PositioningScreen, BeatsPulseBothCamerasWhichEaseBack) {
  auto* screen = open<GameplayCustomizeState>();
  // Called directly, so no music is needed. The zooms are read before a frame runs, because easing
  // would already have pulled them back: 0.9 + 0.015 for the stage and 1 + 0.01 for the HUD.
  screen->beatHit();
  EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 0.915);
  EXPECT_DOUBLE_EQ(screen->camHUD->zoom, 1.01);
  harness_->runFrames(120);
  EXPECT_NEAR(FlxG::camera->zoom, 0.9, 1e-4);
  EXPECT_NEAR(screen->camHUD->zoom, 1, 1e-4);
}

}  // namespace
