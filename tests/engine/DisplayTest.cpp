// Hitbox maths, destroy semantics, group walks and drawing to pixels.
#include <gtest/gtest.h>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "support/GameHarness.h"

TEST(SpriteHitbox, SizeRequestsAndHitboxUpdates) {
  struct Case {
    int frameW, frameH;
    double requestW, requestH;
    bool updateHitbox;
    double scaleX, scaleY, width, height, offsetX, offsetY;
  };
  const Case cases[] = {
      {100, 50, 200, 0, false, 2, 2, 100, 50, 0, 0},        // width only changes with updateHitbox
      {100, 50, 200, 0, true, 2, 2, 200, 100, -50, -25},
      {100, 50, 0, 25, true, 0.5, 0.5, 50, 25, 25, 12.5},   // aspect kept from the height
      {100, 50, 300, 100, true, 3, 2, 300, 100, -100, -25},
      {100, 50, 0.5, 0.5, true, 1, 1, 100, 50, 0, 0},       // below 1 both ways: ignored
  };
  for (const auto& c : cases) {
    FlxSprite s;
    s.makeGraphic(c.frameW, c.frameH);
    s.setGraphicSize(c.requestW, c.requestH);
    if (c.updateHitbox) s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.scale.x, c.scaleX) << c.requestW << "x" << c.requestH;
    EXPECT_DOUBLE_EQ(s.scale.y, c.scaleY);
    EXPECT_DOUBLE_EQ(s.width, c.width);
    EXPECT_DOUBLE_EQ(s.height, c.height);
    EXPECT_DOUBLE_EQ(s.offset.x, c.offsetX);
    EXPECT_DOUBLE_EQ(s.offset.y, c.offsetY);
  }
}

TEST(SpriteHitbox, CenterOffsetsKeepsPositionAndScreenCenterUsesHitbox) {
  FlxSprite s(10, 20);
  s.makeGraphic(100, 100);
  s.width = 80;
  s.height = 60;
  s.centerOffsets();
  EXPECT_DOUBLE_EQ(s.offset.x, 10);
  EXPECT_DOUBLE_EQ(s.offset.y, 20);
  EXPECT_DOUBLE_EQ(s.x, 10);
  FlxG::width = 1280;
  FlxG::height = 720;
  s.screenCenter();
  EXPECT_DOUBLE_EQ(s.x, (1280 - 80) / 2.0);
  EXPECT_DOUBLE_EQ(s.y, (720 - 60) / 2.0);
}

TEST(SpriteLife, DestroyTwiceAndDestroyedMembersStayReadable) {
  FlxTypedGroup<FlxSprite> group;
  auto note = group.add(std::make_shared<FlxSprite>(5, 5));
  note->makeGraphic(10, 10);
  note->kill();
  group.remove(note, true);
  note->destroy();
  note->destroy();  // the hit handler and the key pass both destroy a hit note
  EXPECT_FALSE(note->exists);
  EXPECT_DOUBLE_EQ(note->x, 5);
  EXPECT_EQ(note->frames(), nullptr);

  auto left = group.add(std::make_shared<FlxSprite>());
  left->destroy();  // destroyed by its tween while still a member
  group.update(1.0 / 120);
  group.draw();
  EXPECT_TRUE(group.contains(left));
  group.remove(std::make_shared<FlxSprite>());  // not a member: nothing happens
  EXPECT_EQ(group.length(), 1);
}

TEST(GroupWalk, MemberRemovedWithClosingUpLetsTheNextOneWaitForTheNextWalk) {
  FlxTypedGroup<FlxSprite> notes;
  std::vector<std::shared_ptr<FlxSprite>> pieces;
  for (int i = 0; i < 3; ++i) pieces.push_back(notes.add(std::make_shared<FlxSprite>(i, 0)));
  std::vector<double> visited;
  auto hitAll = [&](const std::shared_ptr<FlxSprite>& n) {
    visited.push_back(n->x);
    n->kill();
    notes.remove(n, true);
  };
  notes.forEachAlive(hitAll);
  EXPECT_EQ(visited, (std::vector<double>{0, 2})) << "the second piece moved into the first one's slot";
  visited.clear();
  notes.forEachAlive(hitAll);
  EXPECT_EQ(visited, (std::vector<double>{1}));
}

TEST(GroupSlots, AddTakesTheFirstEmptySlot) {
  FlxGroup group;
  auto a = group.add(std::make_shared<FlxBasic>());
  auto b = group.add(std::make_shared<FlxBasic>());
  auto c = group.add(std::make_shared<FlxBasic>());
  group.remove(a);
  auto d = group.add(std::make_shared<FlxBasic>());
  EXPECT_EQ(group.indexOf(d), 0);
  EXPECT_EQ(group.indexOf(c), 2);
  group.remove(b, true);
  EXPECT_EQ(group.indexOf(c), 1);
}

TEST(SpriteGroup, MembersFollowTheGroupAndWidthSpansThem) {
  FlxSpriteGroup row(100, 50);
  auto a = std::make_shared<FlxSprite>(0, 0);
  a->makeGraphic(30, 10);
  auto b = std::make_shared<FlxSprite>(40, 0);
  b->makeGraphic(20, 10);
  row.add(a);
  row.add(b);
  EXPECT_DOUBLE_EQ(a->x, 100);
  EXPECT_DOUBLE_EQ(b->x, 140);
  EXPECT_DOUBLE_EQ(row.groupWidth(), 60);
  row.x += 10;
  row.update(0);
  EXPECT_DOUBLE_EQ(a->x, 110);
  row.setAlpha(0.5);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
}

TEST(Drawing, SpritesReachThePixelsOfTheirCameras) {
  struct Scene : FlxState {
    void create() override {
      auto red = std::make_shared<FlxSprite>(270, 190);
      red->makeGraphic(100, 100, 0xFFFF0000);
      add(red);
      hud = std::make_shared<FlxCamera>();
      hud->bgColor = 0x00000000;
      FlxG::cameras.add(hud);
      auto blue = std::make_shared<FlxSprite>(300, 300);
      blue->makeGraphic(50, 50, 0xFF0000FF);
      blue->cameras = {hud};
      add(blue);
    }
    std::shared_ptr<FlxCamera> hud;
  };
  auto scene = std::make_shared<Scene>();
  GameHarness harness([&] { return scene; }, 640, 480);
  harness.runFrames(1);
  EXPECT_EQ(harness.pixel(300, 250), 0xFFFF0000u);
  EXPECT_EQ(harness.pixel(320, 320), 0xFF0000FFu);
  EXPECT_EQ(harness.pixel(225, 145), 0xFF000000u);

  // Zoom 2 about the centre of the game camera spreads the square to (220,140)-(420,340);
  // the HUD camera keeps its zoom.
  FlxG::camera->zoom = 2;
  harness.runFrames(1);
  EXPECT_EQ(harness.pixel(225, 145), 0xFFFF0000u);
  EXPECT_EQ(harness.pixel(320, 320), 0xFF0000FFu);
  EXPECT_EQ(harness.pixel(215, 145), 0xFF000000u);
}
