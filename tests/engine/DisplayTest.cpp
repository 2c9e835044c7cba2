// Hitbox maths, destroy semantics, group walks and drawing to pixels.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "support/GameHarness.h"

// setGraphicSize() changes only the scale; the hitbox and offset follow when updateHitbox() is
// called. The offset is then half of frame size minus hitbox size, which keeps the hitbox centred
// on the picture: a 100 wide frame with a 200 wide hitbox gives (100 - 200) / 2 = -50. A requested
// side of 0 takes the scale of the other side.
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
  // Half the difference between frame and hitbox goes into the offset: (100 - 80) / 2 = 10 and
  // (100 - 60) / 2 = 20. Position must not move.
  s.centerOffsets();
  EXPECT_DOUBLE_EQ(s.offset.x, 10);
  EXPECT_DOUBLE_EQ(s.offset.y, 20);
  EXPECT_DOUBLE_EQ(s.x, 10);
  // No harness runs in this test, so the screen size is set by hand. Centring by the 80 wide
  // hitbox gives x = 600; the 100 wide frame would give 590.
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
  // Removal with true closes the gap, so the group is empty again before the second half counts
  // its members.
  group.remove(note, true);
  note->destroy();
  note->destroy();  // the hit handler and the key pass both destroy a hit note
  EXPECT_FALSE(note->exists);
  EXPECT_DOUBLE_EQ(note->x, 5);
  // The frames are let go, while plain fields such as x can still be read by code that holds the
  // pointer.
  EXPECT_EQ(note->frames(), nullptr);

  auto left = group.add(std::make_shared<FlxSprite>());
  left->destroy();  // destroyed by its tween while still a member
  // The destroyed sprite has no frames but still sits in the group, so both walks must get past it
  // without touching them.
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
  // The walk goes by slot number. Removing piece 0 moves piece 1 into slot 0 while the walk goes
  // on to slot 1, which now holds piece 2. Piece 1 is met only by the second walk.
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
  // Without the second argument the slot stays behind empty, so c keeps index 2 and d fills slot
  // 0. The later removal of b with true closes the gap and moves c down to 1.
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
  // Adding shifts a member by the group's position, so x = 0 becomes 100 and x = 40 becomes 140.
  // The width runs from the leftmost edge to the rightmost: 160 - 100 = 60.
  row.add(a);
  row.add(b);
  EXPECT_DOUBLE_EQ(a->x, 100);
  EXPECT_DOUBLE_EQ(b->x, 140);
  EXPECT_DOUBLE_EQ(row.groupWidth(), 60);
  row.x += 10;
  // A change to the group's x reaches the members at the update, whereas setAlpha() below is seen
  // on them at once.
  row.update(0);
  EXPECT_DOUBLE_EQ(a->x, 110);
  row.setAlpha(0.5);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
}

// Members keep their own smoothing until the group's changes; then the group's reaches
// them, and members that come later, by the next update or draw.
TEST(SpriteGroup, AntialiasingReachesTheMembersOnceTheGroupSetsIt) {
  struct Step {
    const char* what;
    std::function<void(FlxSpriteGroup&)> act;
    bool smoothMember, roughMember;
  };
  FlxSpriteGroup row;
  auto smooth = std::make_shared<FlxSprite>();
  smooth->antialiasing = true;
  auto rough = std::make_shared<FlxSprite>();
  row.add(smooth);
  row.add(rough);
  // The steps act on the same row one after the other, so their order matters: the first two need
  // a group whose setting has never changed. Update and draw are both tried as the moment of
  // handing the setting on.
  const std::vector<Step> steps = {
      {"untouched group, after update", [](FlxSpriteGroup& g) { g.update(0); }, true, false},
      {"untouched group, after draw", [](FlxSpriteGroup& g) { g.draw(); }, true, false},
      {"group switched on", [](FlxSpriteGroup& g) { g.antialiasing = true; g.update(0); }, true, true},
      {"group switched off", [](FlxSpriteGroup& g) { g.antialiasing = false; g.draw(); }, false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(row);
    EXPECT_EQ(smooth->antialiasing, step.smoothMember);
    EXPECT_EQ(rough->antialiasing, step.roughMember);
  }
  auto late = std::make_shared<FlxSprite>();
  late->antialiasing = true;
  // No update or draw comes between this and the check, so add() itself must hand over the group's
  // setting.
  row.add(late);
  EXPECT_FALSE(late->antialiasing) << "a member added after the group chose takes the group's";
}

TEST(Drawing, SpritesReachThePixelsOfTheirCameras) {
  struct Scene : FlxState {
    void create() override {
      auto red = std::make_shared<FlxSprite>(270, 190);
      red->makeGraphic(100, 100, 0xFFFF0000);
      add(red);
      hud = std::make_shared<FlxCamera>();
      // A see-through background, so that the second camera does not paint over what the game
      // camera has drawn.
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
  // The zoomed red square now covers this point too, so blue here also shows that the HUD camera
  // is drawn on top.
  EXPECT_EQ(harness.pixel(320, 320), 0xFF0000FFu);
  // The zoomed left edge is at 320 + (270 - 320) * 2 = 220, so x = 225 above is just inside and
  // 215 just outside.
  EXPECT_EQ(harness.pixel(215, 145), 0xFF000000u);
}

// Members without cameras draw where their group does: members added before and after
// the group got its list, members of a nested group, and a sprite group's late members.
// The game camera zooms 2 about the centre, so anything drawn on it lands elsewhere.
TEST(Drawing, GroupCamerasStandInForTheDefaultsOfTheirMembers) {
  struct Scene : FlxState {
    void create() override {
      hud = std::make_shared<FlxCamera>();
      hud->bgColor = 0x00000000;
      FlxG::cameras.add(hud);
      FlxG::camera->zoom = 2;
      hudGroup = std::make_shared<FlxTypedGroup<FlxSprite>>();
      // This member goes in before the group has its camera list; the green one is added after a
      // frame has run.
      hudGroup->add(square(40, 40, 0xFFFF0000));
      hudGroup->cameras = {hud};
      add(hudGroup);
      nested = std::make_shared<FlxGroup>();
      outer = std::make_shared<FlxGroup>();
      // The nested group gets no list of its own, so its members depend on the one set on the
      // outer group.
      outer->add(nested);
      outer->cameras = {hud};
      add(outer);
      row = std::make_shared<FlxSpriteGroup>(0, 0);
      row->cameras = {hud};
      add(row);
      add(square(400, 260, 0xFFFFFFFF));  // a plain member after the groups: the game camera again
    }
    // Static, so the test body can also make squares for the late additions.
    static std::shared_ptr<FlxSprite> square(double x, double y, FlxColor color) {
      auto s = std::make_shared<FlxSprite>(x, y);
      s->makeGraphic(20, 20, color);
      return s;
    }
    std::shared_ptr<FlxCamera> hud;
    std::shared_ptr<FlxTypedGroup<FlxSprite>> hudGroup;
    std::shared_ptr<FlxGroup> outer, nested;
    std::shared_ptr<FlxSpriteGroup> row;
  };
  auto scene = std::make_shared<Scene>();
  GameHarness harness([&] { return scene; }, 640, 480);
  harness.runFrames(1);
  scene->hudGroup->add(Scene::square(100, 40, 0xFF00FF00));
  scene->nested->add(Scene::square(160, 40, 0xFF0000FF));
  scene->row->add(Scene::square(220, 40, 0xFFFFFF00));
  harness.runFrames(1);

  struct Probe {
    int x, y;
    FlxColor color;
  };
  // Each probe is the middle of a 20 pixel square. On the zoomed game camera the rows 40 to 60
  // would land at -160 to -120, above the screen, so a wrong camera leaves the probe without its
  // colour.
  const Probe onHud[] = {{50, 50, 0xFFFF0000}, {110, 50, 0xFF00FF00}, {170, 50, 0xFF0000FF}, {230, 50, 0xFFFFFF00}};
  for (const auto& p : onHud) EXPECT_EQ(harness.pixel(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
  // The plain square, on the game camera, spreads to (480,280)-(520,320).
  EXPECT_EQ(harness.pixel(500, 300), 0xFFFFFFFFu);
  // The plain square would cover this point if the HUD camera were still in force when it is
  // drawn.
  EXPECT_EQ(harness.pixel(405, 265), 0xFF000000u);
  // Drawing the groups must leave the default list holding the game camera alone, or later members
  // would go to the wrong camera.
  EXPECT_TRUE(FlxG::cameras.defaults.size() == 1 && FlxG::cameras.defaults[0] == FlxG::camera);
}
