/*
 * Drives the free-play menu with key presses and direct field writes, then checks its list,
 * preview music, shown score and what ENTER leaves in PlayState. The first test calls the list
 * parser alone; the others use a fixture that can swap in a song list through a mod folder and
 * puts the former mod settings back. Captured traces show which chart file was looked for, even
 * when none is found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/SongMetadata.h"
#include "stage/Alphabet.h"
#include "stage/HealthIcon.h"

namespace {

using namespace menutest;
using K = FlxKey;

TEST(FreeplayList, LinesBecomeEntriesAndUnsafeNamesAreSkipped) {
  struct Case {
    const char* line;
    std::optional<SongMetadata> entry;
  };
  // The format is name:character:week. The week takes the number the text starts with, so "2x"
  // gives 2, "0x1F" gives 31 and "x" or no field gives 0; further fields are ignored and spaces
  // are kept. A name is refused when it holds a slash, backslash or control character, or is
  // exactly "." or "..". Dots within a longer name, as in "a..b" or "...", are allowed.
  const std::vector<Case> cases = {
      {"a:b:3", SongMetadata("a", 3, "b")},
      {"a:b", SongMetadata("a", 0, "b")},
      {"a:b:2x", SongMetadata("a", 2, "b")},
      {"a:b:0x1F", SongMetadata("a", 31, "b")},
      {"a:b:x", SongMetadata("a", 0, "b")},
      {"a:b:1:extra", SongMetadata("a", 1, "b")},
      {"", SongMetadata("", 0, "")},
      {"a : b : -1", SongMetadata("a ", -1, " b ")},
      {"../x:b:1", std::nullopt},
      {"x/y:b:1", std::nullopt},
      {"x\\y:b:1", std::nullopt},
      {"..:b", std::nullopt},
      {".:b", std::nullopt},
      {"Wait...:bf:1", SongMetadata("Wait...", 1, "bf")},
      {"...:b", SongMetadata("...", 0, "b")},
      {"a..b:c:2", SongMetadata("a..b", 2, "c")},
      {"a\x01b:c", std::nullopt},
      {"a\tb:c", std::nullopt},
      {"a\x7F:c", std::nullopt},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a trace from an earlier line cannot satisfy this one.
    coretest::TraceCapture traces;
    const auto entries = FreeplayState::readSongList({c.line});
    SCOPED_TRACE(c.line);
    // ASSERT rather than EXPECT, because entries[0] is read below and must exist.
    ASSERT_EQ(entries.size(), c.entry ? 1u : 0u);
    if (!c.entry) {
      EXPECT_TRUE(traces.anyContains(c.line)) << "a skipped line is traced";
      continue;
    }
    EXPECT_EQ(entries[0].songName, c.entry->songName);
    EXPECT_EQ(entries[0].songCharacter, c.entry->songCharacter);
    EXPECT_EQ(entries[0].week, c.entry->week);
  }
}

class FreeplayTest : public MenuTest {
 protected:
  // The mod settings are global and outlast the test, so a replaced list would otherwise show up
  // in later tests. The flag spares tests that never replaced it a second init.
  void TearDown() override {
    if (modsChanged_) ModLoader::init({oldModRoot_.string(), oldModDirs_});
    MenuTest::TearDown();
  }
  // The song list as a mod folder gives it, in place of the shipped one.
  void replaceSongList(const std::string& text) {
    // The old settings have to be read before init overwrites them. Call this once per test and
    // before opening the menu: a second call would save the replacement as the old state.
    oldModRoot_ = Assets::modRoot();
    oldModDirs_ = Assets::modDirs();
    modsChanged_ = true;
    const auto root = session->workDir() / "mods";
    std::filesystem::create_directories(root / "list" / "data");
    std::ofstream(root / "list" / "data" / "freeplaySonglist.txt") << text;
    ModLoader::init({root.string(), {"list"}});
  }

 private:
  bool modsChanged_ = false;
  std::filesystem::path oldModRoot_;
  std::vector<std::string> oldModDirs_;
};

TEST_F(FreeplayTest, ASongNamedWithDotsIsListedAndItsChartLookedUpUnderThatName) {
  replaceSongList("Tutorial:gf:0\nWait...:bf:1\n../up:bf:1\n");
  FreeplayState& freeplay = start<FreeplayState>();
  // Three lines give two entries, since "../up" is refused.
  ASSERT_EQ(freeplay.songs.size(), 2u);
  EXPECT_EQ(freeplay.songs[1].songName, "Wait...");
  EXPECT_EQ(freeplay.grpSongs->members.size(), 2u);
  tap({K::DOWN});
  coretest::TraceCapture traces;
  tap({K::ENTER});
  // The folder is "wait..." and the file is that name plus ".json", hence four dots in a row.
  // Normal difficulty adds no suffix.
  EXPECT_TRUE(traces.anyContains("data/wait.../wait....json")) << "the name reaches the chart unchanged";
  EXPECT_NE(freeplay.messageText->text().find("Wait..."), std::string::npos);
}

TEST_F(FreeplayTest, ListsTheSongsWithIconsAndPreviewsTheSelection) {
  FreeplayState& freeplay = start<FreeplayState>();
  ASSERT_GT(freeplay.songs.size(), 3u);
  EXPECT_EQ(freeplay.grpSongs->members.size(), freeplay.songs.size());
  EXPECT_EQ(freeplay.iconArray.size(), freeplay.songs.size());
  EXPECT_EQ(freeplay.diffText->text(), "NORMAL");
  for (const auto& glyph : freeplay.grpSongs->members[0]->members())
    EXPECT_TRUE(glyph->antialiasing) << "a row keeps its glyphs' smoothing";
  const std::string first = fmt::toLower(freeplay.songs[0].songName);
  ASSERT_TRUE(FlxG::sound.music);
  EXPECT_EQ(FlxG::sound.music->assetId(), Paths::inst(first));
  seconds(0.5);
  // Half a second at 0.5 a second gives 0.25; the tolerance allows for a few hundredths of a
  // second of frame timing.
  EXPECT_NEAR(FlxG::sound.music->volume(), 0.25, 0.02) << "the preview rises by 0.5 a second";
  tap({K::UP});
  EXPECT_EQ(freeplay.curSelected, static_cast<int>(freeplay.songs.size()) - 1) << "up from the first wraps";
  EXPECT_LT(FlxG::sound.music->volume(), 0.05) << "the preview restarts from silence";
  tap({K::DOWN});
  EXPECT_EQ(freeplay.curSelected, 0);
  // One sound for UP and one for DOWN, counted before the difficulty keys are pressed.
  EXPECT_EQ(soundsNamed("scrollMenu"), 2);
  EXPECT_DOUBLE_EQ(freeplay.iconArray[0]->alpha(), 1);
  EXPECT_DOUBLE_EQ(freeplay.iconArray[1]->alpha(), 0.6);
  tap({K::LEFT});
  EXPECT_EQ(freeplay.diffText->text(), "EASY");
  // The difficulty wraps as well: from NORMAL, left gives EASY, and left again gives HARD.
  tap({K::LEFT});
  EXPECT_EQ(freeplay.diffText->text(), "HARD");
}

TEST_F(FreeplayTest, ShownScoreClosesFortyPercentOfTheGap) {
  FreeplayState& freeplay = start<FreeplayState>();
  freeplay.intendedScore = 1000;
  freeplay.lerpScore = 0;
  std::vector<std::string> shown;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    shown.push_back(freeplay.scoreText->text());
  }
  // Each frame adds 40% of the remaining gap and drops the fraction: 0 + 400 = 400, 400 + 240 =
  // 640, 640 + 144 = 784, then 784 + 86.4 shows 870. The fraction is not carried over, or the
  // seventh value would be 972 instead of 971. From 989 the same step would reach only 993, but
  // the last value is 1000: a gap that small is closed at once.
  const std::vector<std::string> expected = {"PERSONAL BEST:400", "PERSONAL BEST:640", "PERSONAL BEST:784",
                                             "PERSONAL BEST:870", "PERSONAL BEST:922", "PERSONAL BEST:953",
                                             "PERSONAL BEST:971", "PERSONAL BEST:982", "PERSONAL BEST:989",
                                             "PERSONAL BEST:1000"};
  EXPECT_EQ(shown, expected);
}

TEST_F(FreeplayTest, PersonalBestIsReadUnderTheNameTheSongEndSavesIt) {
  FreeplayState& freeplay = start<FreeplayState>();
  Highscore::setScore("Tutorial-hard", 4321);
  // The listed spelling differs from the chart's on purpose, so the score is found only if the
  // lookup goes by the chart's own name.
  freeplay.songs = {SongMetadata("tUTORIAL", 0, "gf")};
  freeplay.curDifficulty = 2;
  // The fields above were written directly, so this call makes the menu look the score up again.
  freeplay.changeSelection();
  EXPECT_EQ(freeplay.intendedScore, 4321) << "the chart names the song 'Tutorial'";
  EXPECT_EQ(Highscore::songScores.count("tUTORIAL-hard"), 0u) << "no stray key under the listed spelling";
}

TEST_F(FreeplayTest, AcceptLoadsTheLowerCaseChartAndOpensThePlayScreen) {
  FreeplayState& freeplay = start<FreeplayState>();
  // Both flags start as the opposite of what is expected below, so the checks fail unless ENTER
  // resets them.
  PlayState::loadRep = true;
  PlayState::isStoryMode = true;
  freeplay.songs = {SongMetadata("Tutorial", 3, "gf")};
  freeplay.curDifficulty = 2;
  tap({K::ENTER});
  // The switch may still be waiting or already done when tap returns; either counts.
  EXPECT_TRUE(pending<PlayState>() || dynamic_cast<PlayState*>(FlxG::state().get()));
  ASSERT_TRUE(PlayState::SONG);
  EXPECT_EQ(PlayState::SONG->song, "Tutorial");
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_EQ(PlayState::storyWeek, 3);
  // The level follows the entry's week: 3 gives "week3".
  EXPECT_EQ(Paths::currentLevel, "week3");
  EXPECT_FALSE(PlayState::loadRep) << "a replay watched earlier must not play this song";
}

TEST_F(FreeplayTest, MissingChartShowsAMessageAndStays) {
  FreeplayState& freeplay = start<FreeplayState>();
  freeplay.songs = {SongMetadata("Foo", 0, "bf")};
  freeplay.curDifficulty = 2;
  coretest::TraceCapture traces;
  // Pressed by hand instead of with tap, so that exactly one frame has run when the checks below
  // look for a pending switch.
  harness->press(K::ENTER);
  frames(1);
  harness->release(K::ENTER);
  EXPECT_TRUE(traces.anyContains("foo-hard"));
  // "Foo" at difficulty 2 becomes "foo-hard" in the folder "foo", while the message keeps the
  // listed spelling.
  EXPECT_TRUE(traces.anyContains("data/foo/foo-hard.json")) << "the chart id is built from the lower-case name";
  EXPECT_FALSE(harness->game().switchPending());
  EXPECT_NE(freeplay.messageText->text().find("Foo"), std::string::npos);
  frames(2);
  tap({K::ESCAPE});
  EXPECT_NE(dynamic_cast<MainMenuState*>(FlxG::state().get()), nullptr) << "the menu still works";
}

}  // namespace
