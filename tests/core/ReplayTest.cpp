/*
 * Checks how a Replay is built, saved to assets/replays and loaded back, down to the exact bytes
 * of the file. SaveReplay takes its song name, difficulty and timestamp from PlayState and the
 * Clock, and uses a path relative to the working directory, so the fixture replaces all of these
 * and restores them afterwards. Most tests either save and then read the single file found by
 * replayFiles, or write JSON by hand and pass its name to LoadReplay. Loading has two outcomes for
 * bad data: an unusable optional setting reads as absent, while a broken required field leaves the
 * initial record in place and traces a failure. One test also kills a process in the middle of
 * saving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "CoreTestSupport.h"
#include "core/Replay.h"
#include "engine/core/Clock.h"
#include "play/PlayState.h"
#include "support/RandomKill.h"

namespace fs = std::filesystem;

namespace {

// A scratch working directory with assets/replays/, a UTC clock at 2021-07-24 14:03:05.250
// and a chart for "Hopbeat" on hard.
class Replays : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the directory changes, since TearDown has to return here.
    oldCwd_ = fs::current_path();
    dir_ = coretest::makeTempDir("zv-replays");
    fs::create_directories(dir_ / "assets/replays");
    fs::current_path(dir_);
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    // The C library picks up the changed TZ here, so local time formatting gives the same text on
    // every machine.
    tzset();
    Clock::setCurrent(std::make_shared<FakeClock>(0.0, 1627135385250.0));
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = "Hopbeat";
    PlayState::storyDifficulty = 2;
  }
  void TearDown() override {
    PlayState::SONG = nullptr;
    PlayState::storyDifficulty = 1;
    Clock::setCurrent(nullptr);
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // The working directory is left before it is deleted; otherwise the process would stand in a
    // directory that no longer exists and later relative paths would fail.
    fs::current_path(oldCwd_);
    fs::remove_all(dir_);
  }
  // Searches the whole scratch tree rather than just assets/replays, so a file written to a wrong
  // subfolder is found too. Paths are relative to dir_, and the order of directory iteration is
  // unspecified, so exact comparisons suit a single file.
  std::vector<fs::path> replayFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir_));
    return files;
  }
  void writeReplay(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the caller loads it.
    std::ofstream(dir_ / "assets/replays" / name) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path oldCwd_, dir_;
  std::optional<std::string> oldTz_;
};

TEST_F(Replays, NewReplayHoldsTheInitialRecord) {
  Replay rep("na");
  EXPECT_EQ(rep.path, "na");
  // The clock stands at 14:03:05.250; the timestamp drops the milliseconds.
  EXPECT_EQ(rep.replay.timestamp, "2021-07-24 14:03:05");
  EXPECT_TRUE(rep.replay.keyPresses.empty());
  EXPECT_TRUE(rep.replay.keyReleases.empty());
  EXPECT_EQ(rep.replay.replayGameVer, "1.0");
  EXPECT_EQ(rep.replay.songDiff, 1);
  EXPECT_EQ(rep.replay.songName, "Tutorial");
}

TEST_F(Replays, SavedFileHasTheGoldenNameAndBytes) {
  Replay rep("na");
  // 0.1 + 0.2 is 0.30000000000000004 as a double, and the file must hold the short form 0.3.
  // Likewise 1000.0 is written as 1000.
  rep.replay.keyPresses = {{"left", 1000.0}, {"up", 1234.5}, {"down", 0.1 + 0.2}};
  rep.replay.songName = "ignored: the play parameters are written";
  // Moves the clock 13.75 seconds on after the replay was built. The file must carry 14:03:19, not
  // the 14:03:05 taken at construction, and its name must use the new milliseconds.
  Clock::setCurrent(std::make_shared<FakeClock>(0.0, 1627135399000.0));
  rep.SaveReplay();
  ASSERT_EQ(replayFiles(), (std::vector<fs::path>{"assets/replays/replay-Hopbeat-time1627135399000.tyvoReplay"}));
  // The file name keeps the song's capitals while the stored songName is lower-cased. The songDiff
  // of 2 comes from PlayState::storyDifficulty, not from the record's initial 1.
  EXPECT_EQ(read(dir_ / replayFiles()[0]),
            R"({"timestamp":"2021-07-24 14:03:19","keyPresses":[{"key":"left","time":1000},{"key":"up","time":1234.5},)"
            R"({"key":"down","time":0.3}],"keyReleases":[],"replayGameVer":"1.0","songDiff":2,"songName":"hopbeat"})");
}

// The session's judging settings follow the original fields; a value the game cannot
// judge with reads as absent (the player's settings then), the file itself still loads.
TEST_F(Replays, JudgingSettingsAreAddedFieldsThatLoadBackWhenUsable) {
  Replay rep("na");
  rep.replay.safeFrames = 9;
  rep.replay.accuracyMod = 0;
  rep.SaveReplay();
  ASSERT_EQ(replayFiles().size(), 1u);
  const std::string text = read(dir_ / replayFiles()[0]);
  // Comparing everything from songDiff to the closing brace pins the optional fields to the end of
  // the record. It also shows that an accuracyMod of 0 is written as a value and not taken for
  // unset.
  EXPECT_EQ(text.substr(text.find(",\"songDiff\"")), R"(,"songDiff":2,"songName":"hopbeat","safeFrames":9,"accuracyMod":0})");
  auto loaded = Replay::LoadReplay(replayFiles()[0].filename().string());
  EXPECT_EQ(loaded->replay.safeFrames, 9);
  EXPECT_EQ(loaded->replay.accuracyMod, 0);

  const std::string head =
      R"({"timestamp":"t","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0","songDiff":1,"songName":"x")";
  struct Case {
    const char* fields;
    std::optional<int> frames, mode;
  };
  // safeFrames is usable from 1 to 20 and accuracyMod as 0 or 1, so 0 and 21 frames or modes -1
  // and 2 read as absent. Only whole numbers count: 9.5, "9", true, 1e300 and null are dropped
  // too. Each field is judged by itself, so 20 frames without a mode still loads.
  const Case cases[] = {
      {"", std::nullopt, std::nullopt},
      {R"(,"safeFrames":1,"accuracyMod":1)", 1, 1},
      {R"(,"safeFrames":20)", 20, std::nullopt},
      {R"(,"safeFrames":0,"accuracyMod":2)", std::nullopt, std::nullopt},
      {R"(,"safeFrames":21,"accuracyMod":-1)", std::nullopt, std::nullopt},
      {R"(,"safeFrames":9.5,"accuracyMod":"1")", std::nullopt, std::nullopt},
      {R"(,"safeFrames":"9","accuracyMod":true)", std::nullopt, std::nullopt},
      {R"(,"safeFrames":1e300,"accuracyMod":null)", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    writeReplay("settings.tyvoReplay", head + c.fields + "}");
    auto back = Replay::LoadReplay("settings.tyvoReplay");
    EXPECT_TRUE(back->readable);
    EXPECT_EQ(back->replay.safeFrames, c.frames);
    EXPECT_EQ(back->replay.accuracyMod, c.mode);
  }
}

// The inputs of note times and of the moment a note leaves the screen follow, in the same
// way: a value out of range or of the wrong kind reads as absent (the player's then).
TEST_F(Replays, NoteOffsetsAndScrollAreAddedFieldsThatLoadBackWhenUsable) {
  Replay rep("na");
  // safeFrames stays unset here, so the saved text must go from songName straight to accuracyMod:
  // an unset setting leaves no key behind, not even a null.
  rep.replay.accuracyMod = 1;
  rep.replay.offset = 0.1 + 0.2;
  rep.replay.songOffset = -12;
  rep.replay.scrollSpeed = 2.3;
  rep.replay.downscroll = true;
  rep.SaveReplay();
  ASSERT_EQ(replayFiles().size(), 1u);
  const std::string text = read(dir_ / replayFiles()[0]);
  EXPECT_EQ(text.substr(text.find(",\"songName\"")),
            R"(,"songName":"hopbeat","accuracyMod":1,"offset":0.3,"songOffset":-12,"scrollSpeed":2.3,"downscroll":true})");
  auto loaded = Replay::LoadReplay(replayFiles()[0].filename().string());
  EXPECT_EQ(loaded->replay.offset, 0.3) << "as the file keeps it";
  EXPECT_EQ(loaded->replay.songOffset, -12);
  EXPECT_EQ(loaded->replay.scrollSpeed, 2.3);
  EXPECT_EQ(loaded->replay.downscroll, true);

  const std::string head =
      R"({"timestamp":"t","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0","songDiff":1,"songName":"x")";
  struct Case {
    const char* fields;
    std::optional<double> offset, songOffset, scrollSpeed;
    std::optional<bool> downscroll;
  };
  // scrollSpeed is accepted from 1 to 10 inclusive, so 0.9 and 10.5 are dropped. The two offsets
  // have no such range and even 1e300 is kept, but they must be numbers. downscroll must be a JSON
  // boolean: 1 and "true" do not stand in for it.
  const Case cases[] = {
      {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {R"(,"offset":-250.5,"songOffset":7.5,"scrollSpeed":1,"downscroll":false)", -250.5, 7.5, 1, false},
      {R"(,"offset":1e300,"songOffset":-1e300,"scrollSpeed":10)", 1e300, -1e300, 10, std::nullopt},
      {R"(,"scrollSpeed":0.9,"downscroll":1)", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {R"(,"scrollSpeed":10.5,"downscroll":"true")", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {R"(,"offset":"5","songOffset":null,"scrollSpeed":-2)", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {R"(,"offset":[5],"songOffset":{"ms":5},"downscroll":null)", std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    writeReplay("settings.tyvoReplay", head + c.fields + "}");
    auto back = Replay::LoadReplay("settings.tyvoReplay");
    // The unusable setting must not spoil the record: the file still counts as readable.
    EXPECT_TRUE(back->readable);
    EXPECT_EQ(back->replay.offset, c.offset);
    EXPECT_EQ(back->replay.songOffset, c.songOffset);
    EXPECT_EQ(back->replay.scrollSpeed, c.scrollSpeed);
    EXPECT_EQ(back->replay.downscroll, c.downscroll);
  }
}

TEST_F(Replays, UnsafeSongNamesStayInsideTheFolder) {
  // Separators, colons and control characters become one underscore each, so the length stays the
  // same: the six characters of "../../" turn into six underscores. A run of two dots is replaced,
  // while the single dot in "Mr. " stays, as do spaces, quotes, brackets and hyphens.
  const std::pair<const char*, const char*> cases[] = {
      {"a/b", "a_b"},          {"..", "__"},         {"../../etc", "______etc"}, {"x:y", "x_y"},
      {"c\\d", "c_d"},         {"tab\there", "tab_here"}, {"Mr. Pickle's (Remix)", "Mr. Pickle's (Remix)"},
      {"Hop beat-2", "Hop beat-2"}};
  for (const auto& [name, safe] : cases) EXPECT_EQ(Replay::safeFileName(name), safe) << name;

  PlayState::SONG->song = "../../escape/x:y";
  Replay("na").SaveReplay();
  ASSERT_EQ(replayFiles().size(), 1u);
  // With the name used as it is, the path would climb out of assets/replays; the recursive search
  // would then report another parent, or find no file at all.
  EXPECT_EQ(replayFiles()[0].parent_path(), "assets/replays");
  // Only the file name is cleaned. The record keeps the slashes and colon of the song name.
  EXPECT_NE(read(dir_ / replayFiles()[0]).find(R"("songName":"../../escape/x:y")"), std::string::npos);
}

TEST_F(Replays, WriteFailureIsATraceAndReturns) {
  // With its folder gone the file cannot be opened, and SaveReplay does not create the folder
  // again. The failure must show up as a trace and not as an exception.
  fs::remove_all(dir_ / "assets/replays");
  coretest::TraceCapture traces;
  EXPECT_NO_THROW(Replay("na").SaveReplay());
  EXPECT_TRUE(traces.anyContains("failed to write replay assets/replays/replay-Hopbeat-time"));
  // Without a chart there is no song to name the file after, so this second save ends on a
  // different message.
  PlayState::SONG = nullptr;
  EXPECT_NO_THROW(Replay("na").SaveReplay());
  EXPECT_TRUE(traces.anyContains("no chart is loaded"));
}

TEST_F(Replays, SavedReplayLoadsBack) {
  Replay rep("na");
  rep.replay.keyPresses = {{"right", 12.25}};
  rep.replay.keyReleases = {{"right", 80}};
  rep.SaveReplay();
  coretest::TraceCapture traces;
  // LoadReplay takes the bare file name and looks in assets/replays itself, which is why the
  // folder part is stripped here.
  auto loaded = Replay::LoadReplay(replayFiles()[0].filename().string());
  EXPECT_EQ(loaded->replay.songName, "hopbeat");
  EXPECT_EQ(loaded->replay.songDiff, 2);
  EXPECT_EQ(loaded->replay.keyPresses, rep.replay.keyPresses);
  EXPECT_EQ(loaded->replay.keyReleases, rep.replay.keyReleases);
  EXPECT_TRUE(traces.anyContains("loading " + dir_.string() + "/assets/replays/replay-Hopbeat-time"));
  EXPECT_TRUE(traces.anyContains("basic replay data:\nSong Name: hopbeat\nSong Diff: 2\nKeys Length: 1"));
}

// A time that is not a number is written as null; reading it back skips that event only.
TEST_F(Replays, NonFiniteTimesLoadBackAsSkippedEvents) {
  Replay rep("na");
  // JSON has no form for NaN or infinity. Of the three presses the middle one is lost and the
  // other two keep their order; of the two releases the first is lost.
  rep.replay.keyPresses = {{"left", 10}, {"up", std::nan("")}, {"down", 30}};
  rep.replay.keyReleases = {{"left", INFINITY}, {"down", 40}};
  rep.SaveReplay();
  ASSERT_EQ(replayFiles().size(), 1u);
  EXPECT_NE(read(dir_ / replayFiles()[0]).find(R"({"key":"up","time":null})"), std::string::npos);
  auto loaded = Replay::LoadReplay(replayFiles()[0].filename().string());
  EXPECT_EQ(loaded->replay.songName, "hopbeat") << "the file is read, not refused";
  EXPECT_EQ(loaded->replay.keyPresses, (std::vector<KeyEvent>{{"left", 10}, {"down", 30}}));
  EXPECT_EQ(loaded->replay.keyReleases, (std::vector<KeyEvent>{{"down", 40}}));
}

// The same file name is written again and again (the clock stands still); a kill at any
// moment leaves either no file or one that loads whole.
TEST_F(Replays, AKilledSaveLeavesNoTornFile) {
  Replay rep("na");
  for (int i = 0; i < 3000; ++i) rep.replay.keyPresses.push_back({"left", 1000.0 + i});
  // Kills spread over a few writes, however fast this build writes.
  const auto start = std::chrono::steady_clock::now();
  // Times one full save, which sets the span over which the kills are spread.
  rep.SaveReplay();
  const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // Removes the file of the timed save. Left in place, it would be counted as whole even if no
  // killed round had ever finished a write.
  for (const auto& file : replayFiles()) fs::remove(dir_ / file);
  int whole = 0;
  // The span is at least 20 ms and otherwise four writes long: a 10 ms write gives 40 ms. The save
  // loop has no exit, so a round ends only by the kill.
  const bool ran = killtest::killAtRandomMoments(
      60, std::max(std::chrono::microseconds(20000), oneWrite * 4), [&] { for (;;) rep.SaveReplay(); },
      [&](int round) {
        for (const auto& file : replayFiles()) {
          // Leftovers with another extension are not judged; the promise covers only files that
          // carry the replay's own name.
          if (file.extension() != ".tyvoReplay") continue;
          // Parsing without exceptions lets torn text reach the assertion below, which names the
          // round and the file.
          auto loaded = ReplayData::fromJson(Dynamic::parse(read(dir_ / file), nullptr, false));
          // A failure here returns from this lambda only, not from the test.
          ASSERT_TRUE(loaded) << "round " << round << ": " << file << " does not load";
          EXPECT_EQ(loaded->keyPresses.size(), 3000u);
          ++whole;
        }
      });
  EXPECT_TRUE(ran);
  // Guards against an empty pass: if no file had ever appeared, the checks inside the loop would
  // not have run.
  EXPECT_GT(whole, 0) << "no replay was ever written before a kill";
}

TEST_F(Replays, UnreadableFilesKeepTheInitialRecord) {
  writeReplay("old.tyvoReplay", R"({"timestamp":"2021-07-24 14:03:05","keyPresses":[],"keyReleases":[],)"
                                R"("replayGameVer":"0.9","songDiff":0,"songName":"duel"})");
  writeReplay("text.tyvoReplay", "not json at all");
  // Each of these differs from a good record in one field only.
  const std::string tail = R"(,"replayGameVer":"1.0","songDiff":2,"songName":"x"})";
  writeReplay("diff.tyvoReplay", R"({"timestamp":"t","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0",)"
                                 R"("songDiff":"2","songName":"x"})");
  writeReplay("events.tyvoReplay", R"({"timestamp":"t","keyPresses":[{"key":1,"time":0}],"keyReleases":[])" + tail);
  writeReplay("stamp.tyvoReplay", R"({"timestamp":7,"keyPresses":[],"keyReleases":[])" + tail);
  writeReplay("array.tyvoReplay", "[1,2,3]");
  writeReplay("nolist.tyvoReplay", R"({"timestamp":"t","keyReleases":[])" + tail);

  // A missing version is tolerated, unlike a missing keyPresses list: the record loads with an
  // empty replayGameVer.
  writeReplay("unversioned.tyvoReplay", R"({"timestamp":"t","keyPresses":[],"keyReleases":[],)"
                                        R"("songDiff":0,"songName":"duel"})");

  auto old = Replay::LoadReplay("old.tyvoReplay");
  EXPECT_EQ(old->replay.replayGameVer, "0.9") << "an older version still loads";
  EXPECT_EQ(old->replay.songName, "duel");
  auto unversioned = Replay::LoadReplay("unversioned.tyvoReplay");
  EXPECT_TRUE(unversioned->readable) << "a file from before the version field loads";
  EXPECT_EQ(unversioned->replay.replayGameVer, "");
  EXPECT_EQ(unversioned->replay.songName, "duel");

  // Whether the file is missing, is not JSON or has one bad field, the result is the same:
  // LoadReplay still returns a replay, which holds the record a new one starts with, and nothing
  // from the file is taken over in part.
  for (const char* name : {"missing.tyvoReplay", "text.tyvoReplay", "diff.tyvoReplay", "events.tyvoReplay",
                           "stamp.tyvoReplay", "array.tyvoReplay", "nolist.tyvoReplay"}) {
    coretest::TraceCapture traces;
    auto rep = Replay::LoadReplay(name);
    EXPECT_EQ(rep->replay.songName, "Tutorial") << name;
    EXPECT_EQ(rep->replay.songDiff, 1) << name;
    EXPECT_TRUE(rep->replay.keyPresses.empty()) << name;
    EXPECT_TRUE(traces.anyContains("failed!\n")) << name;
  }
}

TEST_F(Replays, DifficultyNoIntHoldsMakesTheFileUnreadable) {
  const std::string head = R"({"timestamp":"t","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0","songDiff":)";
  // Each value is beyond an int's range, whose upper end is 2147483647. Both spellings of three
  // billion are tried, because 3e9 parses as a floating-point number and 3000000000 as an integer.
  for (const char* diff : {"3e9", "1e30", "-1e30", "3000000000"}) {
    writeReplay("diff.tyvoReplay", head + diff + R"(,"songName":"x"})");
    coretest::TraceCapture traces;
    auto rep = Replay::LoadReplay("diff.tyvoReplay");
    EXPECT_EQ(rep->replay.songName, "Tutorial") << diff;
    EXPECT_TRUE(traces.anyContains("failed!\n")) << diff;
  }
  Dynamic record = Dynamic::parse(head + R"(2,"songName":"x"})");
  EXPECT_EQ(ReplayData::fromJson(record)->songDiff, 2);
  // NaN cannot be written in JSON text, so it is put straight into the parsed record.
  record["songDiff"] = std::nan("");
  EXPECT_FALSE(ReplayData::fromJson(record)) << "NaN";
}

}  // namespace
