/*
 * Checks callbacks joined into one final call, and the screen that prepares a week before handing
 * over to a target state. The state tests set PlayState::storyWeek, start a state, and compare
 * what the lookups, the music and the current state became. storyWeek is a static the fixture does
 * not reset, so both tests put it back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "menus/LoadingState.h"
#include "menus/MenuFixture.h"
#include "menus/MultiCallback.h"

namespace {

using namespace menutest;

TEST(JoinedCallbacks, FinalCallbackRunsOnceOnTheLastDistinctFiring) {
  int finals = 0;
  MultiCallback joined([&] { ++finals; });
  // Names are prefixed with their index in order of adding. getFired keeps firing order instead,
  // so b before a puts 1:song:x first.
  auto a = joined.add("introComplete");
  auto b = joined.add("song:x");
  auto c = joined.add();
  EXPECT_EQ(joined.getUnfired(), (std::vector<std::string>{"0:introComplete", "1:song:x", "2:untitled"}));
  b();
  b();
  a();
  EXPECT_EQ(finals, 0) << "a repeated firing does not count twice";
  EXPECT_EQ(joined.numRemaining(), 1);
  c();
  c();
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(joined.getFired(), (std::vector<std::string>{"1:song:x", "0:introComplete", "2:untitled"}));
  EXPECT_TRUE(joined.getUnfired().empty());
}

class LevelSwitchTest : public MenuTest {};

TEST_F(LevelSwitchTest, PointsLookupsAtTheWeekAndHandsTheTargetBack) {
  start<FlxState>();
  FlxG::sound.playMusic(Paths::music("freakyMenu"));
  struct Case {
    int week;
    bool stopMusic;
  };
  for (const Case& c : {Case{0, false}, Case{3, false}, Case{0, true}, Case{3, true}}) {
    // Restarted on each pass because a case with stopMusic leaves the track stopped: the fourth
    // case would otherwise begin silent.
    FlxG::sound.music->play();
    PlayState::storyWeek = c.week;
    auto target = std::make_shared<FlxState>();
    EXPECT_EQ(LoadingState::getNextState(target, c.stopMusic), target);
    EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(c.week));
    EXPECT_EQ(FlxG::sound.music->playing(), !c.stopMusic);
  }
  PlayState::storyWeek = 0;
}

TEST_F(LevelSwitchTest, LoadingScreenWaitsAtLeastTheIntroThenSwitches) {
  PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson("tutorial", "tutorial"));
  // Week 9 has no library: it is reported and skipped instead of ending the game.
  for (int week : {3, 9}) {
    SCOPED_TRACE(week);
    PlayState::storyWeek = week;
    coretest::TraceCapture traces;
    auto target = std::make_shared<FlxState>();
    start<LoadingState>(target, false);
    double waited = 0;
    // The 5-second cap ends the loop if the switch never comes. The expected 1.5 seconds are 180
    // frames.
    while (FlxG::state() != target && waited < 5) {
      frames(1);
      waited += kFrame;
    }
    EXPECT_EQ(FlxG::state(), target);
    EXPECT_NEAR(waited, 1.5, 0.05);
    EXPECT_EQ(traces.anyContains("Missing library: week9"), week == 9);
    harness.reset();
  }
  PlayState::storyWeek = 0;
}

}  // namespace
