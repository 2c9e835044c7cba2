// A song played live with scripted keys writes its replay; the browser lists it and plays
// it back to the same score, accuracy and ranking.
#include <gtest/gtest.h>

#include "options/LoadReplayState.h"
#include "options/SongRun.h"

namespace {

using namespace optionstest;
using playtest::currentPlay;
using ReplayRoundTrip = SongRunFixture;

TEST_F(ReplayRoundTrip, ALiveSongsReplayPlaysBackFromTheBrowserToTheSameResult) {
  Mixer::shared().openNullDevice(64);
  harness_ = playtest::startPlay("tutorial", 1);
  Mixer::shared().openNullDevice(64);
  harness_->setDrawing(false);
  ASSERT_NE(currentPlay(), nullptr);
  // The six offsets in milliseconds repeat over the heads, and with 9 as the last argument the
  // heads at index 8, 17, 26 and so on get no key, which is where misses come from.
  const SongResult live = playToTheEnd(scriptFor(currentPlay()->unspawnNotes, {-30, -10, 0, 10, 35, 60}, 9));
  ASSERT_EQ(currentPlay(), nullptr) << "the live song never ended";
  EXPECT_GT(live.misses, 0) << "the script leaves notes alone";
  EXPECT_GT(live.score, 0);
  EXPECT_GT(live.accuracy, 0);
  EXPECT_LT(live.accuracy, 100);

  FlxG::switchState(std::make_shared<LoadReplayState>());
  // The switch is only queued by the call above. A frame has to run before the browser is the
  // current state.
  frame();
  auto* browser = current<LoadReplayState>();
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(browser->actualNames.size(), 1u);
  EXPECT_EQ(browser->controlsStrings[0], "replay-Tutorial- NORMAL");
  tap(FlxKey::ENTER);
  ASSERT_NE(currentPlay(), nullptr);
  EXPECT_TRUE(PlayState::loadRep);
  // The empty script presses nothing, so a score equal to the live one can only come from the keys
  // kept in the replay.
  const SongResult replayed = playToTheEnd({});
  ASSERT_EQ(currentPlay(), nullptr) << "the playback never ended";
  EXPECT_EQ(replayed, live);
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";
  // The one name is the file the live run wrote. A second would mean the playback had recorded
  // itself.
  EXPECT_EQ(ReplayCatalog::listNames(Replay::folder).size(), 1u) << "playback writes no replay of its own";
}

}  // namespace
