/*
 * Drives the pause overlay with key presses, a frame at a time, and checks what it leaves behind:
 * the selected row, the shared song offset, the marker files on disk, any pending state switch and
 * the pause music. Each test opens the overlay through a host screen in a harness, while the play
 * parameters live in statics of PlayState that outlast both. Tests that loop over cases therefore
 * put the statics or the marker folder back and drop the harness before the next round. Marker
 * paths are relative, so the fixture's session has to exist before a test touches them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerSettings.h"
#include "engine/audio/FlxSound.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"
#include "play/OffsetMarker.h"
#include "play/OverlayHost.h"
#include "play/PauseSubState.h"
#include "play/PlaySupport.h"
#include "play/PlayState.h"
#include "stage/Alphabet.h"

namespace fs = std::filesystem;
using playtest::frameWith;
using K = FlxKey;

namespace {

class PauseTest : public ::testing::Test {
 protected:
  // A skip here still runs TearDown, which copes because resetting empty pointers does nothing.
  void SetUp() override {
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "run tree not generated";
    session = std::make_unique<playtest::RunTreeSession>();
    PlayerSettings::init();
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = "Tidal";
    PlayState::songOffset = 0;
    // Both flags start out true so that the exit to the main menu can be seen clearing them, and a
    // restart seen keeping loadRep.
    PlayState::loadRep = true;
    PlayState::offsetTesting = true;
  }
  void TearDown() override {
    // The harness goes before the session, so the game is torn down while its run tree still
    // stands.
    harness.reset();
    session.reset();
    PlayState::SONG = nullptr;
    PlayState::songOffset = 0;
    PlayState::loadRep = false;
    PlayState::offsetTesting = false;
  }

  // One frame is enough for the host to create the overlay. The reference stays valid after the
  // overlay closes, since the host keeps its own shared pointer, but the next call to open()
  // replaces the host and ends it.
  PauseSubState& open() {
    host = std::make_shared<playtest::OverlayHost>([] { return std::make_shared<PauseSubState>(0, 0); });
    harness = std::make_unique<GameHarness>([this] { return host; });
    harness->runFrames(1);
    return static_cast<PauseSubState&>(*host->overlay);
  }
  // The file is left empty: a marker's value is carried by its name alone.
  void marker(const std::string& name) {
    fs::create_directories("assets/data/tidal");
    std::ofstream("assets/data/tidal/" + name);
  }
  // The error code turns a missing folder into an empty set instead of an exception.
  static std::set<std::string> markers() {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("assets/data/tidal", ec)) out.insert(e.path().filename().string());
    return out;
  }

  // Files under the scratch working directory, the save folder left out.
  static std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    // The filter looks at the whole path, so pass a relative root: an absolute one with "home" in
    // it would hide everything.
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.path().string().find("home") == std::string::npos) out.insert(e.path().string());
    return out;
  }

  std::unique_ptr<playtest::RunTreeSession> session;
  std::shared_ptr<playtest::OverlayHost> host;
  std::unique_ptr<GameHarness> harness;
};

TEST_F(PauseTest, InputTable) {
  enum class End { Open, Resumed, Restart, MainMenu };
  struct Case {
    const char* name;
    // Each inner list is pressed together in one frame; the lists follow one another.
    std::vector<std::vector<K>> frames;
    int selected;
    double offset;
    std::vector<std::string> rows;
    End end;
  };
  const std::vector<std::string> all = {"Resume", "Restart Song", "Exit to menu"};
  // Changing the offset drops Resume, so the same index then means another row: 1 was Restart Song
  // and becomes Exit to menu. That is also why left with accept on row 0 restarts: the offset
  // change is handled first.
  const std::vector<std::string> shrunk = {"Restart Song", "Exit to menu"};
  const Case cases[] = {
      {"down", {{K::DOWN}}, 1, 0, all, End::Open},
      {"up wraps to the last row", {{K::UP}}, 2, 0, all, End::Open},
      {"down past the last row wraps", {{K::DOWN}, {K::DOWN}, {K::DOWN}}, 0, 0, all, End::Open},
      {"up and left: only the move", {{K::UP, K::LEFT}}, 2, 0, all, End::Open},
      {"right drops Resume", {{K::RIGHT}}, 0, 1, shrunk, End::Open},
      {"on Restart Song, left lands on Exit", {{K::DOWN}, {K::LEFT}}, 1, -1, shrunk, End::Open},
      {"accept on Resume", {{K::ENTER}}, 0, 0, all, End::Resumed},
      {"accept on Restart Song", {{K::DOWN}, {K::ENTER}}, 1, 0, all, End::Restart},
      {"accept on Exit to menu", {{K::UP}, {K::ENTER}}, 2, 0, all, End::MainMenu},
      {"left and accept on Resume restarts", {{K::LEFT, K::ENTER}}, 0, -1, shrunk, End::Restart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayState::songOffset = 0;
    PlayState::loadRep = true;
    PlayState::offsetTesting = true;
    PauseSubState& pause = open();
    for (const auto& keys : c.frames) {
      for (K k : keys) harness->press(k);
      harness->runFrames(1);
      for (K k : keys) harness->release(k);
      // A frame for the release, unless it would already run the switch.
      if (!harness->game().switchPending()) harness->runFrames(1);
    }
    EXPECT_EQ(pause.curSelected(), c.selected);
    EXPECT_DOUBLE_EQ(PlayState::songOffset, c.offset);
    EXPECT_EQ(pause.menuItems(), c.rows);
    // After a resume the row group is not counted, though the selection and the item names are
    // still compared.
    if (c.end != End::Resumed) {
      EXPECT_EQ(pause.rows().length(), static_cast<int>(c.rows.size()));
    }
    // The switch is only inspected, not run. With none pending the casts below yield null and the
    // expectation fails.
    auto pending = harness->game().pendingState();
    switch (c.end) {
      case End::Open:
        EXPECT_FALSE(pending);
        EXPECT_EQ(host->closes, 0);
        break;
      case End::Resumed:
        EXPECT_FALSE(pending);
        EXPECT_EQ(host->closes, 1);
        EXPECT_EQ(host->subState(), nullptr);
        break;
      case End::Restart:
        EXPECT_TRUE(dynamic_cast<PlayState*>(pending.get()));
        EXPECT_TRUE(PlayState::loadRep) << "a restart keeps the play parameters";
        break;
      case End::MainMenu:
        EXPECT_TRUE(dynamic_cast<MainMenuState*>(pending.get()));
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_FALSE(PlayState::offsetTesting);
        break;
    }
    harness.reset();
  }
}

TEST_F(PauseTest, ThreeLeftsFromZeroRenameTheMarkerToMinusThree) {
  marker("0.offset");
  PauseSubState& pause = open();
  // The extra frame lets the key read as released, so the next left counts as a new press: 0, -1,
  // -2, -3.
  for (int i = 0; i < 3; ++i) {
    frameWith(*harness, {K::LEFT});
    harness->runFrames(1);
  }
  EXPECT_DOUBLE_EQ(PlayState::songOffset, -3);
  EXPECT_EQ(markers(), std::set<std::string>{"-3.offset"});
  EXPECT_EQ(pause.perSongOffset().text(),
            "Additive Offset (Left, Right): -3 - Description - Adds value to global offset, per song.");
  // Resume is dropped once, not once per press.
  EXPECT_EQ(pause.menuItems().size(), 2u);
}

TEST_F(PauseTest, MarkerMovesNeverThrowAndLeaveOneMarkerNamedByTheOffset) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::set<std::string> after;
    bool traced;
  };
  const Case cases[] = {
      {"plain rename", {"0.offset"}, {"-1.offset"}, false},
      {"missing marker is created", {}, {"-1.offset"}, true},
      {"taken target: the stale marker goes", {"0.offset", "-1.offset"}, {"-1.offset"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("assets/data/tidal");
    fs::create_directories("assets/data/tidal");
    for (const auto& name : c.before) marker(name);
    std::vector<std::string> lines;
    // The sink holds a reference to this round's lines, so the old one must be back before they go
    // out of scope.
    auto old = trace::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_NO_THROW(EXPECT_TRUE(OffsetMarker::move("Tidal", 0, -1)));
    trace::setSink(old);
    EXPECT_EQ(markers(), c.after);
    EXPECT_EQ(!lines.empty(), c.traced);
  }
}

// Read as the play screen does, one right press in the pause, then a fresh read: it gives
// what the pause showed. Only "-", digits and "." digits name a marker; other files stay.
TEST_F(PauseTest, MarkerTableReadRenameAndReadAgain) {
  struct Case {
    std::vector<std::string> before;
    double read;
    std::set<std::string> after;
  };
  // The file found is renamed even when spelled differently: "05.offset" reads as 5 and ends as
  // "6.offset". With "1.offset" and "10.offset" the read gives 1 and only "2.offset" remains.
  const Case cases[] = {
      {{"5.offset"}, 5, {"6.offset"}},
      {{"05.offset"}, 5, {"6.offset"}},
      {{"1.offset", "10.offset"}, 1, {"2.offset"}},
      {{"-2.5.offset"}, -2.5, {"-1.5.offset"}},
      {{"nan.offset"}, 0, {"nan.offset", "1.offset"}},
      {{"inf.offset"}, 0, {"inf.offset", "1.offset"}},
      {{"-inf.offset", "3.offset"}, 3, {"-inf.offset", "4.offset"}},
      {{"0x10.offset"}, 0, {"0x10.offset", "1.offset"}},
      {{"12abc.offset"}, 0, {"12abc.offset", "1.offset"}},
      {{"1e3.offset", ".5.offset", "5..offset", "-.offset", "+4.offset"},
       0,
       {"1e3.offset", ".5.offset", "5..offset", "-.offset", "+4.offset", "1.offset"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.front());
    fs::remove_all("assets/data/tidal");
    fs::create_directories("assets/data/tidal");
    for (const auto& name : c.before) marker(name);
    PlayState::songOffset = OffsetMarker::readOrCreate("Tidal");
    EXPECT_DOUBLE_EQ(PlayState::songOffset, c.read);
    open();
    frameWith(*harness, {K::RIGHT});
    EXPECT_DOUBLE_EQ(PlayState::songOffset, c.read + 1);
    EXPECT_EQ(markers(), c.after);
    EXPECT_DOUBLE_EQ(OffsetMarker::readOrCreate("Tidal"), c.read + 1) << "the fresh read";
    harness.reset();
  }
}

TEST_F(PauseTest, UnsafeSongNameChangesTheOffsetButNothingOnDisk) {
  for (const char* song : {"../tidal", "a/b", "a\\b", "..", ""}) {
    SCOPED_TRACE(song);
    PlayState::SONG->song = song;
    PlayState::songOffset = 0;
    fs::create_directories("assets/data/tidal");
    // This marker belongs to another song name and has to survive; the listing is taken after it
    // is written.
    marker("0.offset");
    const auto before = filesUnder(".");
    PauseSubState& pause = open();
    frameWith(*harness, {K::LEFT});
    EXPECT_DOUBLE_EQ(PlayState::songOffset, -1);
    EXPECT_NE(pause.perSongOffset().text().find(": -1 -"), std::string::npos);
    EXPECT_EQ(filesUnder("."), before);
    harness.reset();
  }
}

TEST_F(PauseTest, MusicStartsSilentAndCreepsUpToHalf) {
  PauseSubState& pause = open();
  auto music = pause.pauseMusic();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->looped);
  EXPECT_LT(music->volume(), 0.001);
  harness->runFrames(120);  // 1 s
  EXPECT_NEAR(music->volume(), 0.01, 0.0005);
  // A rise of 0.01 over 120 frames is about 0.000083 a frame, so 0.4999 passes 0.5 on the second
  // frame, at about 0.50007. Without the stop it would reach about 0.51.
  music->setVolume(0.4999);
  harness->runFrames(120);
  EXPECT_GE(music->volume(), 0.5);
  EXPECT_LT(music->volume(), 0.5001) << "stops rising at half volume";
  // The host still holds the overlay here, so the music is ended by the teardown and not by a last
  // reference going away.
  harness.reset();
  EXPECT_TRUE(music->isDestroyed()) << "the pause music never outlives the overlay";
}

}  // namespace
