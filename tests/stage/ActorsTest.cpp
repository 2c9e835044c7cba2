/*
 * Checks stage actors (health icons, lettered text, the limo dancer and the crowd of girls)
 * against small made-up sheets. SetUp registers the sheets before each test body, and each test
 * then builds its actors, drives them by direct calls and compares positions, frame indices or
 * frame names. Typed text gets its letters from the process-wide TimerManager, so those tests step
 * that manager by hand and clear it before and after, or timers left by one text would run on in
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"
#include "stage/Alphabet.h"
#include "stage/BackgroundDancer.h"
#include "stage/BackgroundGirls.h"
#include "stage/HealthIcon.h"
#include "stage/StageFixture.h"

namespace {

using stagetest::numbered;

class ActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1500 by 450 pixels, which is 30 cells of 150; the highest cell expected below is 25.
    assets.image("iconGrid", std::nullopt, 150 * 10, 150 * 3);
    std::vector<stagetest::FrameSpec> crowd;
    // Both moods go on one sheet, 30 frames each, because getScared is expected to move the same
    // actor from one prefix to the other.
    for (const char* prefix : {"BG girls group", "BG fangirls dissuaded"})
      for (auto f : numbered(prefix, 0, 29)) crowd.push_back(f);
    assets.sparrow("retro/bgFreaks", std::nullopt, crowd);
    assets.sparrow("limo/limoDancer", std::nullopt, numbered("bg dancer sketch PINK", 0, 29));
    std::vector<stagetest::FrameSpec> glyphs;
    // Each letter has its own width (30, 31, 32), so a wrong letter or a missed advance shows up
    // in the x positions.
    for (char c = 'a'; c <= 'c'; ++c) glyphs.push_back({std::string(1, c) + " lowercase0000", 30 + (c - 'a'), 50});
    glyphs.push_back({"1" + std::string("0000"), 20, 40});
    assets.sparrow("alphabet", std::nullopt, glyphs);
  }
  stagetest::StageAssets assets;
};

TEST_F(ActorsTest, HealthIconCellsAndLosingFace) {
  struct Case {
    const char* key;
    bool player;
    int normal, losing;
  };
  // gf and bf-pixel keep one cell for both faces, and an unknown key ends on cell 0.
  const Case cases[] = {{"dad", false, 12, 13}, {"dad", true, 12, 13}, {"gf", false, 16, 16},
                        {"bf-pixel", true, 21, 21}, {"vireel", false, 24, 25}, {"nobody", true, 0, 0}};
  for (const auto& c : cases) {
    HealthIcon icon(c.key, c.player);
    EXPECT_EQ(icon.animation.frameIndex(), c.normal) << c.key;
    icon.setLosing(true);
    EXPECT_EQ(icon.animation.frameIndex(), c.losing) << c.key;
    icon.setLosing(false);
    EXPECT_EQ(icon.animation.frameIndex(), c.normal) << c.key;
    // The flip is compared only if the icon has a current animation to read it from.
    if (icon.animation.curAnim()) {
      EXPECT_EQ(icon.animation.curAnim()->flipX, c.player) << c.key;
    }
  }
  EXPECT_FALSE(HealthIcon("kohai").antialiasing);
  EXPECT_TRUE(HealthIcon("mom").antialiasing);
}

TEST_F(ActorsTest, HealthIconFollowsItsTracker) {
  HealthIcon icon("bf");
  icon.sprTracker = std::make_shared<FlxSprite>(100, 200);
  icon.sprTracker->width = 300;
  icon.update(0);
  // 100 + 300 + 10 puts the icon 10 past the tracker's right edge; y is 200 - 30.
  EXPECT_DOUBLE_EQ(icon.x, 410);
  EXPECT_DOUBLE_EQ(icon.y, 170);
  EXPECT_DOUBLE_EQ(icon.scrollFactor.x, 0);
}

// A free-play row: the icon follows the title's right edge, so the row's width must be
// the bounding box of its letters, also as a typed row grows and after the row moves.
TEST_F(ActorsTest, AlphabetRowIsItsLettersBoundingBoxAndTheIconSitsBesideIt) {
  auto title = std::make_shared<Alphabet>(100, 200, "Seven letters", true);
  // The start values lie far outside the layout, so the first letter replaces all four. With no
  // letters the span would be negative and the assertion below would stop the test.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& letter : title->members()) {
    left = std::min(left, letter->x);
    right = std::max(right, letter->x + letter->width);
    top = std::min(top, letter->y);
    bottom = std::max(bottom, letter->y + letter->height);
  }
  ASSERT_GT(right - left, 200);
  EXPECT_DOUBLE_EQ(title->width, right - left);
  EXPECT_DOUBLE_EQ(title->height, bottom - top);

  HealthIcon icon("bf");
  icon.sprTracker = title;
  icon.update(0);
  EXPECT_DOUBLE_EQ(icon.x, 100 + (right - left) + 10);
  title->x += 40;
  // The row is updated before the icon, so the icon reads a row that has already settled after the
  // move.
  title->update(0);
  icon.update(0);
  EXPECT_DOUBLE_EQ(icon.x, 140 + (right - left) + 10) << "moving keeps the width";

  TimerManager::global().clear();
  Alphabet typed(0, 0, "ab", false, true);
  EXPECT_EQ(typed.width, 0) << "no letters yet";
  for (int i = 0; i < 4; ++i) TimerManager::global().update(0.05);
  ASSERT_EQ(typed.length(), 2);
  // Measured from the first letter's left edge, not from the row's x, because typed letters do not
  // start at 0.
  EXPECT_DOUBLE_EQ(typed.width, typed.members()[1]->x + typed.members()[1]->width - typed.members()[0]->x);
  TimerManager::global().clear();
}

TEST_F(ActorsTest, DancersAlternateAndRestart) {
  BackgroundDancer dancer(0, 0);
  EXPECT_EQ(dancer.animation.name(), "danceLeft");
  const char* expected[] = {"danceRight", "danceLeft", "danceRight"};
  for (const char* name : expected) {
    // Time passes before each dance, so frame 0 afterwards shows that dance() starts the new side
    // from its beginning.
    dancer.update(0.1);  // mid-dance
    dancer.dance();
    EXPECT_EQ(dancer.animation.name(), name);
    EXPECT_EQ(dancer.animation.curFrame(), 0);
  }
  EXPECT_EQ(dancer.animation.getByName("danceLeft")->numFrames(), 15);

  BackgroundGirls girls(0, 0);
  EXPECT_FALSE(girls.antialiasing);
  EXPECT_EQ(girls.animation.getByName("danceLeft")->numFrames(), 14);
  // getScared also dances at once: the name becomes danceRight without a call to dance().
  girls.getScared();
  EXPECT_EQ(girls.animation.name(), "danceRight");
  // The animation names are the same in both moods; only the sheet's frame name shows which prefix
  // is playing.
  auto frameName = [&] { return girls.frames()->frames[girls.animation.frameIndex()].name; };
  EXPECT_EQ(frameName(), "BG fangirls dissuaded0015");
  girls.dance();
  EXPECT_EQ(frameName(), "BG fangirls dissuaded0000");
}

// A space or a dash advances 40, while a digit or a line break adds nothing. So in "ab c" the c
// sits at 30 + 31 + 40 = 101, in "a-b" the b sits at 30 + 40 = 70, and in "a1\nb" the b follows
// directly at 30 on the same row.
TEST_F(ActorsTest, AlphabetInstantLayoutDrawsLettersOnly) {
  struct Case {
    const char* text;
    std::vector<double> xs;
  };
  // Widths a 30, b 31, c 32.
  const Case cases[] = {{"ab c", {0, 30, 101}}, {"a-b", {0, 70}}, {" a", {40}}, {"a1\nb", {0, 30}}, {"", {}}};
  for (const auto& c : cases) {
    Alphabet text(0, 0, c.text);
    ASSERT_EQ(text.length(), static_cast<int>(c.xs.size())) << c.text;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_DOUBLE_EQ(text.members()[i]->x, c.xs[i]) << c.text << " glyph " << i;
      EXPECT_DOUBLE_EQ(text.members()[i]->y, 60) << c.text;  // 110 - height 50
    }
  }
}

// Centring a line and icons that follow a row read its hitbox.
TEST_F(ActorsTest, AlphabetHitboxSpansItsGlyphs) {
  Alphabet text(0, 0, "ab c");  // a at 0, b at 30, c at 101 (32 wide)
  EXPECT_DOUBLE_EQ(text.width, 133);
  EXPECT_GT(text.height, 0);
  text.screenCenter(FlxAxes::X);
  EXPECT_DOUBLE_EQ(text.x, (FlxG::width - 133) / 2.0);
  EXPECT_DOUBLE_EQ(Alphabet(0, 0, "").width, 0);
}

// Typed text differs from the instant layout: it starts at 90, draws digits and honours the line
// break.
TEST_F(ActorsTest, AlphabetTypedLayoutWithSeededRandom) {
  FlxG::random.setSeed(7);
  TimerManager::global().clear();
  Alphabet text(0, 0, "a b\n1", false, true);
  // 0.049 and then 0.001 bracket the first tick, so the first letter is due at 0.05 and not
  // before.
  TimerManager::global().update(0.049);
  EXPECT_EQ(text.length(), 0);
  TimerManager::global().update(0.001);
  ASSERT_EQ(text.length(), 1);
  for (int i = 0; i < 10; ++i) TimerManager::global().update(0.09);
  ASSERT_EQ(text.length(), 3);
  // a at pen 0 (+90); b after a's width 30 + 3 and a space of 20; 1 on the next row at pen 0.
  EXPECT_DOUBLE_EQ(text.members()[0]->x, 90);
  EXPECT_DOUBLE_EQ(text.members()[0]->y, 60);
  EXPECT_DOUBLE_EQ(text.members()[1]->x, 90 + 33 + 20);
  EXPECT_DOUBLE_EQ(text.members()[2]->x, 90);
  EXPECT_DOUBLE_EQ(text.members()[2]->y, 110);  // 55 x line 2
  EXPECT_EQ(text.members()[2]->row, 1);
  TimerManager::global().clear();
}

// At rest a row sits at x = 90 + 20 * targetY and y = 345.6 + 156 * targetY, so targetY -1 gives
// 70 and 189.6.
TEST_F(ActorsTest, MenuRowsEaseToTheirSlots) {
  struct Case {
    double targetY, x, y;
  };
  for (const Case c : {Case{0, 90, 345.6}, Case{-1, 70, 189.6}, Case{1, 110, 501.6}}) {
    Alphabet row(0, 0, "abc");
    row.isMenuItem = true;
    row.targetY = c.targetY;
    // The first update covers 0.3 of the way from 0 even with zero elapsed time, so easing counts
    // calls, not seconds. At that pace the 200 further calls leave a remainder far below the
    // tolerance.
    row.update(0);
    EXPECT_NEAR(row.y, (c.y) * 0.3, 1e-9);
    for (int i = 0; i < 200; ++i) row.update(0);
    EXPECT_NEAR(row.x, c.x, 1e-6) << c.targetY;
    EXPECT_NEAR(row.y, c.y, 1e-6) << c.targetY;
    EXPECT_NEAR(row.members()[0]->y, c.y + 60, 1e-6);
  }
}

}  // namespace
