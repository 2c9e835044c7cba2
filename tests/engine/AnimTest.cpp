// The animation controller: frame lists from atlases, the play rules, timing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxFrame.h"

namespace {

std::shared_ptr<FlxSprite> shuffledAtlasSprite() {
  std::ifstream in(std::string(ZV_TEST_DATA_DIR) + "/atlas/shuffled.xml");
  std::stringstream xml;
  xml << in.rdbuf();
  auto sprite = std::make_shared<FlxSprite>();
  // No graphic is passed: these tests compare only frame names and their order, which come from
  // the XML.
  sprite->setFrames(FlxAtlasFrames::fromSparrow(nullptr, xml.str()));
  return sprite;
}

// A 12-frame grid with "once" (0-3, 24 fps, not looped), "loop" (4-7, 24 fps) and "still" (8-11, 0 fps).
std::shared_ptr<FlxSprite> gridSprite() {
  auto sprite = std::make_shared<FlxSprite>();
  // A 120x10 picture cut into 10x10 cells gives 12 frames, named "0" to "11" after their position,
  // which is why the tests can compare names with sheet indices.
  sprite->loadGraphic(FlxGraphic::fromColor(120, 10, FlxColors::WHITE), true, 10, 10);
  sprite->animation.add("once", {0, 1, 2, 3}, 24, false);
  sprite->animation.add("loop", {4, 5, 6, 7}, 24, true);
  sprite->animation.add("still", {8, 9, 10, 11}, 0, false);
  return sprite;
}

// Translates an animation's sheet indices into atlas names, so that a test can state the order
// without knowing the file's. The animation must exist, as the looked-up pointer is used directly.
std::vector<std::string> frameNames(FlxSprite& sprite, const std::string& anim) {
  std::vector<std::string> names;
  for (int index : sprite.animation.getByName(anim)->frames) names.push_back(sprite.frames()->frames[index].name);
  return names;
}

void advance(FlxSprite& sprite, int steps, double step) {
  for (int i = 0; i < steps; ++i) sprite.animation.update(step);
}

}  // namespace

TEST(AnimFrames, PrefixFramesInAscendingTrailingNumber) {
  auto sprite = shuffledAtlasSprite();
  // The zero in the prefix keeps "idle shaking0000" out. Sorting goes by the trailing number, so
  // 0010 follows 0003 although the atlas lists its frames in another order.
  sprite->animation.addByPrefix("idle", "idle0", 24, false);
  EXPECT_EQ(frameNames(*sprite, "idle"),
            (std::vector<std::string>{"idle0000", "idle0001", "idle0002", "idle0003", "idle0010"}));

  // Every name that begins with the prefix joins; equal numbers keep the file order.
  sprite->animation.addByPrefix("wide", "idle");
  EXPECT_EQ(frameNames(*sprite, "wide"), (std::vector<std::string>{"idle shaking0000", "idle0000", "idle0001",
                                                                   "idle0002", "idle0003", "idle0010"}));

  // A prefix that matches no frame registers no animation at all, rather than an empty one.
  sprite->animation.addByPrefix("none", "jump");
  EXPECT_FALSE(sprite->animation.exists("none"));
}

TEST(AnimFrames, IndicesInListedOrderSkippingMissingOnes) {
  auto sprite = shuffledAtlasSprite();
  // The list's order and its repeated 3 are kept. There is no idle frame 7, so five indices give
  // four frames.
  sprite->animation.addByIndices("pick", "idle", {10, 3, 7, 0, 3}, "", 24, false);
  EXPECT_EQ(frameNames(*sprite, "pick"),
            (std::vector<std::string>{"idle0010", "idle0003", "idle0000", "idle0003"}));
  sprite->animation.addByIndices("post", "dance", {1}, "");
  EXPECT_EQ(frameNames(*sprite, "post"), (std::vector<std::string>{"dance0001"}));
}

TEST(AnimPlay, ForceUnforcedUnknownAndStartFrame) {
  struct Case {
    const char* what;
    std::function<void(FlxSprite&)> before;
    const char* play;
    bool force;
    int frame;
    const char* name;
    int curFrame;
    int sheetFrame;
    bool finished;
  };
  // Builds a preparation step: play the animation, then pass the whole time in one update. At 24
  // fps, 0.05 s is 1.2 frames and leaves "once" on frame 1, while 1.0 s runs past its four frames
  // and finishes it.
  auto playedFor = [](const char* anim, double seconds) {
    return [=](FlxSprite& s) {
      s.animation.play(anim);
      s.animation.update(seconds);
    };
  };
  // The last three columns are the position within the animation, the sheet frame shown and the
  // finished flag. "loop" begins at sheet frame 4, so its position 2 shows 6 and the clamped
  // position 3 shows 7. With nothing ever played, the controller counts as finished.
  const Case cases[] = {
      {"unforced while playing goes on", playedFor("once", 0.05), "once", false, 0, "once", 1, 1, false},
      {"forced restarts", playedFor("once", 0.05), "once", true, 0, "once", 0, 0, false},
      {"unforced after finishing restarts", playedFor("once", 1.0), "once", false, 0, "once", 0, 0, false},
      {"unknown name keeps the current one", playedFor("once", 0.05), "nope", true, 0, "once", 1, 1, false},
      {"unknown name with nothing playing", [](FlxSprite&) {}, "nope", false, 0, "", 0, 0, true},
      {"another animation starts", playedFor("once", 0.05), "loop", false, 0, "loop", 0, 4, false},
      {"start frame", [](FlxSprite&) {}, "loop", true, 2, "loop", 2, 6, false},
      {"start frame 10 is clamped to the last", [](FlxSprite&) {}, "loop", true, 10, "loop", 3, 7, false},
  };
  for (const Case& c : cases) {
    auto sprite = gridSprite();
    c.before(*sprite);
    sprite->animation.play(c.play, c.force, false, c.frame);
    EXPECT_EQ(sprite->animation.name(), c.name) << c.what;
    EXPECT_EQ(sprite->animation.curFrame(), c.curFrame) << c.what;
    EXPECT_EQ(sprite->currentFrame()->name, std::to_string(c.sheetFrame)) << c.what;
    EXPECT_EQ(sprite->animation.finished(), c.finished) << c.what;
  }
}

TEST(AnimTiming, FinishedAfterTheLastFrameHasShownOneDuration) {
  // Four frames at 24 fps: the last shows from 3/24 s, finished comes at 4/24 s.
  struct Case {
    double step;
    int stepsToLastFrame;
    int stepsToFinished;
  };
  // At 1/120 s a frame lasts 5 steps, so the last one appears at step 15 and ends at step 20;
  // landing exactly on the boundary counts. At 0.1 s the second step reaches 4.8 frames and passes
  // both points at once. At 1/60 s the last frame is due after 7.5 steps, hence 8.
  const Case cases[] = {{1.0 / 120, 15, 20}, {0.1, 2, 2}, {1.0 / 60, 8, 10}};
  for (const Case& c : cases) {
    auto sprite = gridSprite();
    sprite->animation.play("once");
    // The counter runs on through both loops, so the second expectation includes the steps of the
    // first. The limit of 1000 ends the test with a failure if the animation never gets there.
    int steps = 0;
    while (sprite->animation.curFrame() < 3 && steps < 1000) advance(*sprite, 1, c.step), ++steps;
    EXPECT_EQ(steps, c.stepsToLastFrame) << "step " << c.step;
    while (!sprite->animation.finished() && steps < 1000) advance(*sprite, 1, c.step), ++steps;
    EXPECT_EQ(steps, c.stepsToFinished) << "step " << c.step;
    EXPECT_EQ(sprite->currentFrame()->name, "3") << "a finished animation rests on its last frame";
  }
}

TEST(AnimTiming, LoopsWrapAndLongUpdatesAdvanceSeveralFrames) {
  auto sprite = gridSprite();
  sprite->animation.play("loop");
  sprite->animation.update(0.1);  // 2.4 frames
  EXPECT_EQ(sprite->animation.curFrame(), 2);
  sprite->animation.update(0.1);  // 4.8 frames: wrapped to the first again
  EXPECT_EQ(sprite->animation.curFrame(), 0);
  EXPECT_EQ(sprite->currentFrame()->name, "4");
  // 100 s is 2400 frames in a single update: it has to return, and a looped animation still does
  // not count as finished.
  sprite->animation.update(100.0);
  EXPECT_FALSE(sprite->animation.finished());
}

TEST(AnimTiming, ZeroFramesPerSecondOnlyMovesWhenSetByCode) {
  auto sprite = gridSprite();
  sprite->animation.play("still");
  sprite->animation.update(10.0);
  EXPECT_EQ(sprite->currentFrame()->name, "8");
  EXPECT_FALSE(sprite->animation.finished());
  // Position 2 of "still" is sheet frame 10, shown at once without an update.
  sprite->animation.setCurFrame(2);
  EXPECT_EQ(sprite->currentFrame()->name, "10");
  // The plain field write does not go through setCurFrame(), so the next update() has to bring the
  // shown frame in line, even at a rate of zero.
  sprite->animation.curAnim()->curFrame = 1;  // written directly, as scripts do
  sprite->animation.update(1.0 / 120);
  EXPECT_EQ(sprite->currentFrame()->name, "9");
  // Position 99 is clamped to the last of the four frames.
  sprite->animation.setCurFrame(99);
  EXPECT_EQ(sprite->animation.curFrame(), 3);

  sprite->animation.setFrameIndex(5);  // a sheet frame, outside any animation: it stays
  sprite->animation.update(1.0);
  EXPECT_EQ(sprite->currentFrame()->name, "5");
  EXPECT_EQ(sprite->animation.frameIndex(), 5);
}

TEST(AnimSwap, FrameListsSwapWhileNamesRatesAndLoopsStay) {
  auto sprite = gridSprite();
  FlxAnimation* once = sprite->animation.getByName("once");
  FlxAnimation* loop = sprite->animation.getByName("loop");
  ASSERT_TRUE(once && loop);
  // Only the index lists change places. "once" now shows sheet frames 4 to 7 but keeps its own
  // rate and its not-looped flag, so one second still finishes it, resting on frame 7.
  std::swap(once->frames, loop->frames);
  sprite->animation.play("once");
  EXPECT_EQ(sprite->currentFrame()->name, "4");
  sprite->animation.update(1.0);
  EXPECT_TRUE(sprite->animation.finished()) << "still not looped";
  EXPECT_EQ(sprite->currentFrame()->name, "7");
  EXPECT_EQ(sprite->animation.getByName("loop")->frames.front(), 0);
  EXPECT_DOUBLE_EQ(sprite->animation.getByName("still")->frameRate, 0);
}

TEST(AnimSwap, ASwapShorterThanThePlayingPositionIsSafe) {
  auto sprite = gridSprite();
  sprite->animation.add("two", {0, 1}, 24, true);
  // Starts on position 3, the last of four, which the two-frame list swapped in below does not
  // have.
  sprite->animation.play("loop", true, false, 3);
  std::swap(sprite->animation.getByName("loop")->frames, sprite->animation.getByName("two")->frames);
  sprite->animation.update(1.0 / 24);
  // Either of the two remaining positions is accepted; what matters is that the update does not
  // leave the position beyond the shorter list.
  EXPECT_GE(sprite->animation.curFrame(), 0);
  EXPECT_LT(sprite->animation.curFrame(), 2);
}

TEST(AnimSheet, ANewSheetDropsTheAnimations) {
  auto sprite = gridSprite();
  sprite->animation.play("loop");
  // The animations hold indices into the old 12-frame sheet, so replacing the sheet removes both
  // the current animation and the registered ones.
  sprite->makeGraphic(5, 5);
  EXPECT_EQ(sprite->animation.curAnim(), nullptr);
  EXPECT_FALSE(sprite->animation.exists("loop"));
  // Position 0 is the only frame of the new sheet, so 3 and -1 go while the animation itself is
  // still registered.
  sprite->animation.add("bad", {0, 3, -1});  // indices outside the one-frame sheet are dropped
  EXPECT_EQ(sprite->animation.getByName("bad")->frames, std::vector<int>{0});
}
