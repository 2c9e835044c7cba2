/*
 * Checks the story menu from its pure helpers up to the start of a week. Most menu tests start a
 * StoryMenuState, press keys for whole frames and compare its sprites, sounds and the state
 * waiting to take over. Starting a week writes to PlayState statics, which the tests read to see
 * what the next screen would be given. The last tests update week titles and character slots
 * directly, without a menu around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Paths.h"
#include "engine/core/Format.h"
#include "engine/display/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTimer.h"
#include "menus/MainMenuState.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuFixture.h"
#include "menus/MenuItem.h"
#include "menus/StoryMenuState.h"
#include "services/VideoState.h"

namespace {

using namespace menutest;
using K = FlxKey;

// Halves are cut to whole numbers and a result within ten of the target becomes the target: 875 to
// 1000 gives 937, and 984 gives 992, which is 8 away and so becomes 1000. Downwards, 15 gives 7
// and so 0. Without the snap a rising score would stall at 999, since the half of 999 + 1000 is
// cut to 999 again, and the loop below would not end.
TEST(StoryScore, ShownScoreHalvesTheGapAndSnapsWithinTen) {
  struct Case {
    int from, to;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{0, 1000, {500, 750, 875, 937, 968, 984, 1000}},
                        Case{1000, 0, {500, 250, 125, 62, 31, 15, 0}}, Case{995, 1000, {1000}}}) {
    std::vector<int> seen;
    for (int shown = c.from; shown != c.to;) seen.push_back(shown = StoryMenuState::lerpedScore(shown, c.to));
    EXPECT_EQ(seen, c.shown) << c.from << " to " << c.to;
  }
}

class StoryMenuTest : public MenuTest {
 protected:
  void TearDown() override {
    // The unlock list is static and one test replaces it, so nine unlocked weeks are put back for
    // the tests that follow.
    StoryMenuState::weekUnlocked.assign(9, true);
    MenuTest::TearDown();
  }
};

TEST_F(StoryMenuTest, OpensOnWeekZeroNormalWithItsTracksAndCharacters) {
  StoryMenuState& story = start<StoryMenuState>();
  frames(1);
  EXPECT_EQ(story.curWeek, 0);
  EXPECT_EQ(story.curDifficulty, 1);
  EXPECT_EQ(story.txtTracklist->text(), "TRACKS\n\nREFAMILIARIZE\nAPPROACHING\nUNTIL");
  EXPECT_EQ(story.scoreText->text(), "WEEK SCORE:0");
  EXPECT_EQ(story.txtWeekTitle->text(), "VIREEL");
  // The title is aligned by its right edge, 10 pixels in from the screen's, so x depends on the
  // width of the text.
  EXPECT_NEAR(story.txtWeekTitle->x + story.txtWeekTitle->width, FlxG::width - 10, 0.5);
  const auto& slots = story.grpWeekCharacters->members;
  EXPECT_TRUE(slots[0]->visible);
  EXPECT_FALSE(slots[1]->visible);
  EXPECT_FALSE(slots[2]->visible);
  EXPECT_TRUE(story.grpLocks->members.empty());
  for (const auto& title : story.grpWeekText->members)
    EXPECT_TRUE(title->week->antialiasing) << "the week title image is drawn smoothed";
}

TEST_F(StoryMenuTest, DifficultyWrapsAndDropsIn) {
  StoryMenuState& story = start<StoryMenuState>();
  struct Step {
    FlxKey key;
    int difficulty;
    const char* anim;
    double offsetX;
  };
  // The menu opens on 1, so the steps go 1 to 0, wrap to 2, wrap back to 0, then reach 1. The
  // offset belongs to the picture: 20 for easy and hard, 70 for normal.
  for (const Step& s : {Step{K::LEFT, 0, "easy", 20}, Step{K::LEFT, 2, "hard", 20}, Step{K::RIGHT, 0, "easy", 20},
                        Step{K::RIGHT, 1, "normal", 70}}) {
    // One frame by hand instead of tap, whose second frame would move the drop-in on before its
    // start could be checked.
    harness->press(s.key);
    frames(1);
    harness->release(s.key);
    EXPECT_EQ(story.curDifficulty, s.difficulty);
    EXPECT_EQ(story.sprDifficulty->animation.name(), s.anim);
    EXPECT_EQ(story.sprDifficulty->offset.x, s.offsetX);
    EXPECT_LT(story.sprDifficulty->alpha(), 0.2) << "drop-in starts transparent";
    EXPECT_LT(story.sprDifficulty->y, story.leftArrow->y - 10);
    // 12 frames are enough for the drop-in to finish: from more than 10 above the arrow's y to 15
    // below it, fully opaque.
    seconds(0.1);
    EXPECT_DOUBLE_EQ(story.sprDifficulty->alpha(), 1);
    EXPECT_DOUBLE_EQ(story.sprDifficulty->y, story.leftArrow->y + 15);
  }
  EXPECT_EQ(soundsNamed("scrollMenu"), 0) << "difficulty changes are silent";
}

TEST_F(StoryMenuTest, DifficultySelectorsStayWhollyOnScreen) {
  StoryMenuState& story = start<StoryMenuState>();
  // Three presses of left from 1 visit 0, 2 and 1, so the picture of each difficulty is measured
  // once.
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    tap({K::LEFT});
    seconds(0.1);
    for (const auto& sprite : {story.leftArrow, story.sprDifficulty, story.rightArrow}) {
      SCOPED_TRACE(sprite == story.sprDifficulty ? story.sprDifficulty->animation.name() : "arrow");
      // The offset shifts the picture left of x, so x alone would not tell where its edge is
      // drawn.
      const double left = sprite->x - sprite->offset.x;
      EXPECT_GE(left, 0);
      EXPECT_LE(left + sprite->frameWidth, FlxG::width);
    }
  }
}

TEST_F(StoryMenuTest, LockedWeekShowsALockAndCannotStart) {
  // A week is locked both when the list has no entry for it and when its entry is false, so a
  // short list must not unlock anything.
  for (const std::vector<bool>& unlocked : {std::vector<bool>{}, std::vector<bool>{false, true}}) {
    SCOPED_TRACE(unlocked.empty() ? "past the end" : "false entry");
    StoryMenuState::weekUnlocked = unlocked;
    StoryMenuState& story = start<StoryMenuState>();
    ASSERT_EQ(story.grpLocks->members.size(), 1u);
    EXPECT_EQ(story.grpLocks->members[0]->ID, 0);
    tap({K::UP});  // one week: stays on week 0, refreshing it
    EXPECT_DOUBLE_EQ(story.grpWeekText->members[0]->alpha(), 0.6);
    EXPECT_FALSE(story.difficultySelectors->visible);
    EXPECT_NEAR(story.grpLocks->members[0]->y, story.grpWeekText->members[0]->y, 2) << "the lock rides with its title";
    tap({K::ENTER});
    EXPECT_FALSE(story.selectedWeek);
    EXPECT_EQ(soundsNamed("confirmMenu"), 0);
    seconds(1.5);
    EXPECT_FALSE(harness->game().switchPending());
    harness.reset();
  }
}

TEST_F(StoryMenuTest, RepeatedAcceptStartsTheWeekOnceThroughTheCutscene) {
  // Set to true so that the later check proves that accepting the week cleared it.
  PlayState::loadRep = true;
  StoryMenuState& story = start<StoryMenuState>();
  // Moves from normal to hard, so the difficulty handed to PlayState differs from the one the menu
  // opens with.
  tap({K::RIGHT});
  tap({K::ENTER});
  ASSERT_TRUE(story.selectedWeek);
  // Holding the chart keeps its address from being reused, so the pointer comparison below would
  // notice a second load even of the same song.
  const auto chart = PlayState::SONG;
  tap({K::ENTER});
  tap({K::ENTER});
  tap({K::ESCAPE});
  EXPECT_EQ(PlayState::SONG, chart) << "the chart is loaded once";
  EXPECT_EQ(TimerManager::global().size(), 1u) << "one switch timer";
  EXPECT_EQ(soundsNamed("confirmMenu"), 1);
  EXPECT_EQ(soundsNamed("cancelMenu"), 0) << "back after accept does nothing";
  EXPECT_TRUE(story.grpWeekText->members[0]->isFlashing);
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"refamiliarize", "approaching", "until"}));
  EXPECT_EQ(PlayState::campaignScore, 0);
  EXPECT_FALSE(PlayState::loadRep) << "a replay never drives a week";
  EXPECT_EQ(fmt::toLower(PlayState::SONG->song), "refamiliarize");
  int switches = 0;
  for (int i = 0; i < 120 * 2; ++i) {
    // Looked at between single frames, because a waiting state is visible only until it takes
    // over. The loop gives up after 240 frames, or 2 seconds.
    if (auto next = harness->game().pendingState()) {
      ++switches;
      if (auto* video = dynamic_cast<VideoState*>(next.get())) {
        EXPECT_EQ(video->leSource, "assets/videos/vireel/vid.webm");
        EXPECT_NE(dynamic_cast<PlayState*>(video->transClass.get()), nullptr);
      }
      break;
    }
    frames(1);
  }
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(Paths::currentLevel, "week0");
}

TEST_F(StoryMenuTest, MissingChartShowsAMessageAndTheMenuStaysUsable) {
  StoryMenuState& story = start<StoryMenuState>();
  // The only week now names a song without a chart, so accepting it has to fail while loading,
  // before the week is marked as selected.
  story.weekData = {{"Nowhere"}};
  tap({K::ENTER});
  EXPECT_FALSE(story.selectedWeek);
  EXPECT_EQ(soundsNamed("confirmMenu"), 0);
  EXPECT_NE(story.messageText->text().find("Nowhere"), std::string::npos);
  seconds(1.5);
  EXPECT_FALSE(harness->game().switchPending());
  tap({K::ESCAPE});
  // The tap runs two frames, so the main menu may still be waiting or may already be the current
  // state.
  EXPECT_TRUE(pending<MainMenuState>() || dynamic_cast<MainMenuState*>(FlxG::state().get()));
}

TEST_F(StoryMenuTest, BackPlaysTheCancelSoundAndOpensTheMainMenu) {
  start<StoryMenuState>();
  // Held for a single frame so that the main menu is still waiting when it is checked; a second
  // frame could let it take over.
  harness->press(K::ESCAPE);
  frames(1);
  EXPECT_EQ(soundsNamed("cancelMenu"), 1);
  EXPECT_TRUE(pending<MainMenuState>());
}

TEST(MenuItemRate, FlashCycleComesFromTheLastFrameTime) {
  struct Case {
    double elapsed;
    int frames;
  };
  const int oldRate = FlxG::updateFramerate;
  FlxG::updateFramerate = 120;  // the game's nominal rate stands in for unusable times
  // The cycle is a tenth of the frame rate, cut to a whole number: 1/60 s gives 60 / 10 = 6, and
  // 0.07 s gives about 1.4, so 1. Zero and negative times fall back to the nominal 120, so 12, and
  // a tiny time is held at 100.
  for (const Case& c : {Case{1.0 / 120, 12}, Case{1.0 / 60, 6}, Case{0.07, 1}, Case{0.1, 1}, Case{0, 12},
                        Case{-1, 12}, Case{1e-9, 100}})
    EXPECT_EQ(MenuItem::fakeFramerateFor(c.elapsed), c.frames) << c.elapsed;
  FlxG::updateFramerate = oldRate;
}

class StorySpritesTest : public MenuTest {};

TEST_F(StorySpritesTest, FlashingTitleAlternatesSixWhiteAndSixTintedFrames) {
  start<FlxState>();
  MenuItem item(0, 0, 0);
  // A cycle of 12 frames splits into 6 white and 6 tinted.
  item.fakeFramerate = 12;
  FlxG::save.set("fpsCap", 120);
  item.startFlashing();
  std::string pattern;
  for (int i = 0; i < 24; ++i) {
    item.update(kFrame);
    pattern += item.week->color() == 0xFFFFFF ? 'w' : 't';
  }
  // The first white run is one frame short, and the string ends one frame into the third: 5 + 6 +
  // 6 + 6 + 1 = 24.
  EXPECT_EQ(pattern, "wwwwwtttttt" "wwwwwwtttttt" "w");
  // Easing: 8.5 % of the way per frame at a cap of 120.
  MenuItem still(0, 0, 0);
  // The resting place is 480, so one update from 0 covers 480 * 0.085 = 40.8.
  still.y = 0;
  still.update(kFrame);
  EXPECT_NEAR(still.y, 480 * 0.085, 1e-9);
}

TEST_F(StorySpritesTest, CharacterSlotTakesTheSettingsOfItsKey) {
  start<FlxState>();
  struct Case {
    bool slotFlipped;
    const char* key;
    bool visible;
    bool mirrored;
    double offsetX, offsetY;
  };
  // The order matters, as a hidden slot keeps its earlier settings: the last two rows expect the
  // mirroring and the -20 that bf left on the same slot. The same key is mirrored in one slot and
  // not in the other, because it depends on the slot's facing.
  const std::vector<Case> cases = {
      {false, "vireel", true, false, 0, 100}, {true, "bf", true, false, 0, -20}, {true, "dad", true, true, -15, 130},
      {false, "bf", true, true, 0, -20},      {false, "", false, true, 0, -20},  {false, "nobody", false, true, 0, -20},
  };
  // One slot per facing, keys applied in order: "" and unknown keys only hide.
  MenuCharacter left(0, 100, 0.5, false), right(450, 25, 0.9, true);
  for (const Case& c : cases) {
    // A reference, so that the changes stay in the slot for the next row; a copy would lose them.
    MenuCharacter& slot = c.slotFlipped ? right : left;
    slot.setCharacter(c.key);
    SCOPED_TRACE(c.key);
    EXPECT_EQ(slot.visible, c.visible);
    EXPECT_EQ(slot.flipX, c.mirrored);
    EXPECT_EQ(slot.offset.x, c.offsetX);
    EXPECT_EQ(slot.offset.y, c.offsetY);
  }
  // The comma runs setCharacter first and then reads the scale it set.
  const double once = (left.setCharacter("gf"), left.scale.x);
  left.setCharacter("gf");
  EXPECT_DOUBLE_EQ(left.scale.x, once) << "the same key twice does not compound the scale";
  left.setCharacter("vireel");
  EXPECT_EQ(left.animation.name(), "vireel");
}

}  // namespace
