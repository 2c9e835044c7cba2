// The offset-testing item: the tutorial played from the options suggests an offset, keeps
// its score under the difficulty it plays and returns to the options.
#include <gtest/gtest.h>

#include "core/Highscore.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "options/OffsetMenu.h"
#include "options/OptionsMenu.h"
#include "options/SongRun.h"

namespace {

using namespace optionstest;
using playtest::currentPlay;
using OffsetTest = SongRunFixture;

TEST_F(OffsetTest, LatePressesSuggestAnOffsetAndTheScoreIsKeptUnderNormal) {
  Highscore::songScores.clear();
  Mixer::shared().openNullDevice(64);
  open<OptionsMenu>();
  Mixer::shared().openNullDevice(64);
  auto item = Option::make<OffsetMenu>();
  EXPECT_EQ(item->getDisplay(), "Time your offset");
  EXPECT_FALSE(item->press());
  frame();
  PlayState* play = currentPlay();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(PlayState::offsetTesting);
  EXPECT_FALSE(PlayState::loadRep);
  EXPECT_EQ(PlayState::storyDifficulty, 1);
  const SongResult result = playToTheEnd(scriptFor(play->unspawnNotes, {20}, 0));
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_NE(current<OptionsMenu>(), nullptr) << "back to the options";
  EXPECT_FALSE(PlayState::offsetTesting);
  // Every press was 20 ms late; a key reaches the song on the next frame (8.3 ms each).
  const double suggested = dyn::toFloat(FlxG::save.get(SaveData::offset));
  EXPECT_GT(suggested, 20);
  EXPECT_LT(suggested, 20 + 2 * 1000.0 / 120);
  EXPECT_EQ(Highscore::songScores.count("Tutorial-easy"), 0u);
  ASSERT_EQ(Highscore::songScores.count("Tutorial"), 1u);
  EXPECT_EQ(Highscore::songScores["Tutorial"], result.score);
}

}  // namespace
