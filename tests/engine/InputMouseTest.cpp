/*
 * Feeds pointer moves, button events and wheel turns to FlxMouse and checks what it reports after
 * each update(). The fixture puts a camera with zoom 2 and scroll (100, 50) into FlxG::camera, on
 * which the world position depends, and puts the old one back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxObject.h"
#include "engine/game/FlxG.h"
#include "engine/input/FlxMouse.h"

namespace {

class InputMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FlxG::camera;
    camera_ = std::make_shared<FlxCamera>(0, 0, 1280, 720, 2);
    camera_->scroll.set(100, 50);
    FlxG::camera = camera_;
  }
  void TearDown() override { FlxG::camera = saved_; }

  std::shared_ptr<FlxCamera> saved_, camera_;
};

TEST_F(InputMouse, WorldPositionUndoesZoomAboutTheCentreAndScroll) {
  FlxMouse mouse;
  mouse.onMove(650, 380);
  mouse.update();
  EXPECT_DOUBLE_EQ(mouse.screenX, 650);
  // The pointer is 10 right of the centre, so x is 640 + 5 + 100 = 745; likewise y is 360 + 10 +
  // 50 = 420.
  EXPECT_DOUBLE_EQ(mouse.x, 640 + 10 / 2.0 + 100);
  EXPECT_DOUBLE_EQ(mouse.y, 360 + 20 / 2.0 + 50);

  // x 745 lies between 740 and 750, but left of 750, where the second object begins.
  FlxObject under(740, 415, 10, 10), beside(750, 415, 10, 10);
  EXPECT_TRUE(mouse.overlaps(under));
  EXPECT_FALSE(mouse.overlaps(beside));

  // The world position follows the camera even when the pointer rests.
  camera_->scroll.set(0, 0);
  mouse.update();
  EXPECT_DOUBLE_EQ(mouse.x, 645);
  FlxCamera plain(0, 0, 1280, 720, 1);
  EXPECT_DOUBLE_EQ(mouse.worldPosition(&plain).x, 650);
}

TEST_F(InputMouse, ButtonEdgesAndWheelLastOneStep) {
  FlxMouse mouse;
  mouse.onButton(1, true);
  mouse.onButton(1, false);
  mouse.onButton(3, true);
  mouse.onWheel(2);
  mouse.onWheel(1);
  mouse.update();
  EXPECT_TRUE(mouse.justPressed());
  EXPECT_TRUE(mouse.pressed());
  EXPECT_TRUE(mouse.justPressedRight());
  EXPECT_EQ(mouse.wheel, 3);
  mouse.update();
  EXPECT_TRUE(mouse.justReleased());
  EXPECT_FALSE(mouse.pressed());
  EXPECT_TRUE(mouse.pressedRight());
  EXPECT_FALSE(mouse.justPressedRight());
  EXPECT_EQ(mouse.wheel, 0);
  mouse.reset();
  EXPECT_FALSE(mouse.pressedRight());
}

}  // namespace
