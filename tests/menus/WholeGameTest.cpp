#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Highscore.h"
#include "core/Replay.h"
#include "engine/core/Format.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "stage/Note.h"
#include "support/PerfectReplay.h"
#include "support/TestOutput.h"

namespace {

using namespace menutest;
using K = FlxKey;

// The game from a fresh start, by keys alone, the way a player goes through it.
class WholeGameTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    TitleState::initialized = false;
  }
  template <typename Screen>
  Screen* now() {
    return dynamic_cast<Screen*>(FlxG::state().get());
  }
  // Title: the intro skipped, the confirmation, the empty version check: the main menu.
  void throughTheTitle() {
    start<TitleState>();
    seconds(1.2);
    tap({K::ENTER});
    tap({K::ENTER});
    ASSERT_TRUE(untilSwitch(4));
    ASSERT_NE(now<MainMenuState>(), nullptr);
    seconds(1.1);  // the in-transition
  }
  void chooseMainMenuItem(int downs) {
    for (int i = 0; i < downs; ++i) tap({K::DOWN});
    tap({K::ENTER});
    ASSERT_TRUE(untilSwitch(3));
    seconds(1.1);
  }
};

TEST_F(WholeGameTest, FreePlaySongByReplayComesBackWithTheNewPersonalBest) {
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(1));
  FreeplayState* freeplay = now<FreeplayState>();
  ASSERT_NE(freeplay, nullptr);
  ASSERT_EQ(freeplay->songs[0].songName, "Tutorial");
  EXPECT_EQ(freeplay->scoreText->text(), "PERSONAL BEST:0");

  tap({K::ENTER});
  ASSERT_TRUE(untilSwitch(2));
  PlayState* play = now<PlayState>();
  ASSERT_NE(play, nullptr);
  Mixer::shared().openNullDevice(64);
  harness->setDrawing(false);
  const auto heads = std::count_if(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                                   [](const auto& n) { return n->mustPress && !n->isSustainNote; });
  ASSERT_GT(heads, 0);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);
  for (int i = 0; i < 120 * 600 && now<PlayState>(); ++i) frames(1);
  freeplay = now<FreeplayState>();
  ASSERT_NE(freeplay, nullptr) << "the song ends in free play";
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";

  harness->setDrawing(true);
  seconds(1.5);
  const int best = static_cast<int>(350 * heads);
  EXPECT_EQ(Highscore::getScore("Tutorial", 1), best);
  EXPECT_EQ(freeplay->scoreText->text(), "PERSONAL BEST:" + std::to_string(best));
  harness->screenshot((testOutputDir("menu-shots") / "menu-freeplay-after-song.png").string());

  tap({K::ESCAPE});
  ASSERT_TRUE(untilSwitch(2));
  EXPECT_NE(now<MainMenuState>(), nullptr);
}

TEST_F(WholeGameTest, StoryModeStartsTheWeeksFirstSong) {
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  ASSERT_NE(now<StoryMenuState>(), nullptr);
  tap({K::ENTER});
  // The cutscene screen stands between the menu and the song.
  for (int i = 0; i < 120 * 5 && !now<PlayState>(); ++i) frames(1);
  ASSERT_NE(now<PlayState>(), nullptr);
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(fmt::toLower(PlayState::SONG->song), "refamiliarize");
  EXPECT_EQ(PlayState::storyPlaylist.size(), 3u);
  frames(2);
  EXPECT_NE(now<PlayState>(), nullptr) << "the song is running";
}

}  // namespace
