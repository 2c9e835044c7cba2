// The replay browser over a fixture folder: order, labels, details, refusals and the start
// of playback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Paths.h"
#include "core/Replay.h"
#include "engine/text/FlxText.h"
#include "options/LoadReplayState.h"
#include "options/OptionsMenu.h"
#include "options/ScreenFixture.h"
#include "play/PlayState.h"

namespace {

namespace fs = std::filesystem;
using optionstest::ScreenFixture;

// Goes through ReplayData's own writer, so the fixtures follow the file format when it changes.
// The one key press and its release, 100 ms apart, let a test tell a loaded replay from an empty
// one.
std::string replayText(const std::string& song, int diff, const std::string& version = Replay::version) {
  ReplayData data;
  data.timestamp = "2026-12-30 10:00:00";
  data.songName = song;
  data.songDiff = diff;
  data.replayGameVer = version;
  data.keyPresses = {{"left", 1000}};
  data.keyReleases = {{"left", 1100}};
  return data.toJsonText();
}

class ReplayBrowser : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // folder would still be created for a skipped test.
    if (IsSkipped()) return;
    fs::create_directories(Replay::folder);
    PlayState::loadRep = false;
  }
  // The stream is a temporary: it is closed at the end of the statement, so the text is on disk
  // before a screen reads the folder.
  void write(const std::string& name, const std::string& text) { std::ofstream(fs::path(Replay::folder) / name) << text; }
  // Three replays with usable names and difficulties, one of them without prefix or extension, and
  // five entries that cannot play, each for its own reason: a directory, JSON cut off in the
  // middle, a song name that climbs out of its folder, a difficulty of 7, and a song that has no
  // chart.
  void fixtureFolder() {
    write("replay-Vex-time100.tyvoReplay", replayText("vex", 0));
    write("replay-Hopbeat-time200.tyvoReplay", replayText("hopbeat", 2, "0.9"));
    write("Zed", replayText("tutorial", 1));
    fs::create_directories(fs::path(Replay::folder) / "sub");
    write("replay-broken-time300.tyvoReplay", "{\"songName\": \"tuto");
    write("replay-escape-time400.tyvoReplay", replayText("../x", 1));
    write("replay-seven-time500.tyvoReplay", replayText("tutorial", 7));
    write("replay-nochart-time600.tyvoReplay", replayText("nosuchsong", 1));
  }
  // Only moves down and relies on the list wrapping to reach rows above the current one. The guard
  // turns a missing label into a failed assertion instead of an endless loop; it must stay above
  // the number of rows.
  void select(LoadReplayState& browser, const std::string& label) {
    for (int guard = 0; guard < 20 && browser.controlsStrings[browser.curSelected] != label; ++guard)
      tap(FlxKey::DOWN);
    ASSERT_EQ(browser.controlsStrings[browser.curSelected], label);
  }
};

TEST_F(ReplayBrowser, ListsEveryEntryInCodeUnitOrderWithItsDifficultyOrWhyItCannotPlay) {
  fixtureFolder();
  auto* browser = open<LoadReplayState>();
  ASSERT_NE(browser, nullptr);
  // Capitals sort before small letters, so Zed leads and Hopbeat and Vex come before broken. The
  // label drops the name from "time" on and adds the difficulty: 0 is EASY, 1 NORMAL, 2 HARD. The
  // nochart entry looks like any playable one here, as its song name and difficulty are valid in
  // form.
  const std::vector<std::string> labels = {
      "Zed NORMAL",           "replay-Hopbeat- HARD",         "replay-Vex- EASY",
      "replay-broken- UNREADABLE", "replay-escape- INVALID",  "replay-nochart- NORMAL",
      "replay-seven- INVALID", "sub UNREADABLE"};
  EXPECT_EQ(browser->controlsStrings, labels);
  EXPECT_EQ(rowTexts(*browser->grpControls), labels);
  EXPECT_EQ(browser->poggerDetails->text(),
            "Replay Details - \nDate Created: 2026-12-30 10:00:00\nSong: tutorial\nReplay Version: Latest");
  tap(FlxKey::DOWN);
  EXPECT_EQ(browser->poggerDetails->text(),
            "Replay Details - \nDate Created: 2026-12-30 10:00:00\nSong: hopbeat\nReplay Version: OUTDATED");
  tap(FlxKey::UP);
  // From row 1 the first UP returns to row 0 and this one wraps to row 7, the directory.
  tap(FlxKey::UP);
  EXPECT_EQ(browser->curSelected, 7) << "wraps to the last row";
  EXPECT_EQ(browser->poggerDetails->text(), "Replay Details - \nUnreadable: not a replay file");
}

TEST_F(ReplayBrowser, RefusesWhatCannotBePlayedAndStays) {
  fixtureFolder();
  // Dots alone do not make a name invalid: this one gets as far as the chart lookup, while "../x"
  // is refused for its name.
  write("replay-dots-time700.tyvoReplay", replayText("Wait...", 1));
  auto* browser = open<LoadReplayState>();
  struct Case {
    std::string label, message;
  };
  const Case cases[] = {
      {"replay-broken- UNREADABLE", "Unreadable: not a replay file"},
      {"replay-escape- INVALID", "Cannot play: the song name is not valid"},
      {"replay-seven- INVALID", "Cannot play: the difficulty is not valid"},
      {"replay-nochart- NORMAL", "No chart for nosuchsong NORMAL"},
      {"replay-dots- NORMAL", "No chart for Wait... NORMAL"},
      {"sub UNREADABLE", "Unreadable: not a replay file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    select(*browser, c.label);
    tap(FlxKey::ENTER);
    ASSERT_EQ(current<LoadReplayState>(), browser) << "no song starts";
    EXPECT_FALSE(PlayState::loadRep);
    const std::string details = browser->poggerDetails->text();
    // Only the end is compared, since the details put other text before the message.
    EXPECT_EQ(details.substr(details.size() - c.message.size()), c.message);
  }
}

// The chosen replay is also the one with version 0.9, so an outdated version does not block
// playback. Difficulty 2 must lead to the hard chart, and the song name to week 1 and its asset
// level.
TEST_F(ReplayBrowser, AcceptPlaysTheReplayBackOnItsChartAndWeek) {
  fixtureFolder();
  auto* browser = open<LoadReplayState>();
  select(*browser, "replay-Hopbeat- HARD");
  tap(FlxKey::ENTER);
  auto* play = current<PlayState>();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(PlayState::loadRep);
  EXPECT_EQ(PlayState::rep->replay.songName, "hopbeat");
  EXPECT_EQ(PlayState::rep->replay.keyPresses.size(), 1u);
  EXPECT_EQ(PlayState::SONG->song, Song::loadFromJson("hopbeat-hard", "hopbeat").song);
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_EQ(PlayState::storyWeek, 1);
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_EQ(Paths::currentLevel, "week1");
}

// A file from before the version field: shown as outdated, and played.
TEST_F(ReplayBrowser, AReplayWithoutAVersionIsOutdatedAndPlays) {
  std::string text = replayText("hopbeat", 0);
  // Has to match the written JSON to the letter, leading comma included. If Replay::version or the
  // field order changes, find returns npos and erase throws, so this literal must change along
  // with them.
  const std::string version = R"(,"replayGameVer":"1.0")";
  text.erase(text.find(version), version.size());
  write("replay-Hopbeat-time100.tyvoReplay", text);
  auto* browser = open<LoadReplayState>();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->controlsStrings, std::vector<std::string>{"replay-Hopbeat- EASY"});
  EXPECT_EQ(browser->poggerDetails->text(),
            "Replay Details - \nDate Created: 2026-12-30 10:00:00\nSong: hopbeat\nReplay Version: OUTDATED");
  tap(FlxKey::ENTER);
  ASSERT_NE(current<PlayState>(), nullptr);
  EXPECT_TRUE(PlayState::loadRep);
  EXPECT_EQ(PlayState::rep->replay.keyPresses.size(), 1u);
  EXPECT_EQ(PlayState::storyDifficulty, 0);
}

// The placeholder row has no replay behind it, so ENTER and DOWN must leave the same screen in
// place, while ESCAPE still leads out.
TEST_F(ReplayBrowser, AnEmptyFolderShowsOneRowThatDoesNothing) {
  auto* browser = open<LoadReplayState>();
  EXPECT_EQ(rowTexts(*browser->grpControls), std::vector<std::string>{"No Replays..."});
  EXPECT_EQ(browser->poggerDetails->text(), "Replay Details - \nnone");
  tap(FlxKey::ENTER);
  tap(FlxKey::DOWN);
  EXPECT_EQ(current<LoadReplayState>(), browser);
  tap(FlxKey::ESCAPE);
  EXPECT_NE(current<OptionsMenu>(), nullptr);
}

// Needs no fixture: the browser is never opened as a screen, so the table has to be filled by hand
// before a lookup. The match is case sensitive, and 0 is both the tutorial's week and the answer
// for a name that does not match, as "Hopbeat" shows.
TEST(ReplayWeekTable, MatchesTheLowerCaseNameOfEachBaseWeekSong) {
  LoadReplayState browser;
  browser.fillWeekTable();
  const std::pair<const char*, int> cases[] = {
      {"hopbeat", 1}, {"Hopbeat", 0}, {"tutorial", 0}, {"velvet-night", 4}, {"frost-hollow", 5}, {"thorns", 6}};
  for (const auto& [song, week] : cases) EXPECT_EQ(browser.getWeekNumbFromSong(song), week) << song;
  // Two entries picked by index pin the order of the table as well as its contents.
  EXPECT_EQ(browser.songs[8].songCharacter, "vex");
  EXPECT_EQ(browser.songs[14].songCharacter, "monster-christmas");
}

}  // namespace
