// The play screen's set-up, note generation, countdown, pause at song start and end of song.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/ChartLimits.h"
#include "core/Conductor.h"
#include "core/CoreTestSupport.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "engine/AudioOggWriter.h"
#include "engine/assets/Assets.h"
#include "engine/addons/FlxBar.h"
#include "engine/audio/AudioBuffer.h"
#include "engine/audio/FlxSound.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxTransitionableState.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTimer.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "options/OptionsMenu.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "play/SustainBudget.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/Note.h"
#include "support/TestOutput.h"

namespace fs = std::filesystem;
using namespace playtest;

namespace {

// Tests use the play screen in two ways: some build a bare PlayState and call generateSong on a
// chart made in the test, others take a running screen from start() and step it frame by frame.
// Song, playlist, score and offset are statics shared by all screens, so SetUp clears those that a
// test before it could leave behind.
class PlayScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<RunTreeSession>();
    PlayState::songOffset = 0;
    PlayState::storyPlaylist.clear();
    PlayState::campaignScore = 0;
  }
  void TearDown() override {
    harness_.reset();
    // Only a test that called useFrameDrivenMusic has a clock to take out. The harness is gone by
    // then, so no screen is left running when the time source changes.
    if (clock_) Clock::setCurrent(nullptr);
    session_.reset();
  }
  // The music on a null device whose clock moves with the frames, so a logic-only run
  // is not pulled back to the wall-clock music position by the resync.
  void useFrameDrivenMusic() {
    clock_ = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock_);
    Mixer::shared().openNullDevice(64);
  }
  // A reference or pointer from an earlier call is dead after this one, since the old harness is
  // destroyed first.
  PlayState& start(const std::string& song, int difficulty = 1) {
    harness_.reset();  // a harness clears the engine's timers when it goes: before the next one starts
    harness_ = startPlay(song, difficulty);
    harness_->setDrawing(false);  // logic only; shoot() draws the frames to look at
    PlayState* play = currentPlay();
    if (!play) throw std::runtime_error("no play screen after the first frame");
    return *play;
  }
  // Runs frames until `done` holds or `limit` frames passed; returns whether it held.
  template <typename Pred>
  bool runUntil(Pred done, int limit, double elapsed = 1.0 / 120) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      // Moved by the same time as the frame, and before it, so that the music and the song
      // position advance together.
      if (clock_) clock_->advance(elapsed);
      harness_->runFrames(1, elapsed);
    }
    return done();
  }
  void shoot(const std::string& name) {
    const fs::path dir = testOutputDir("play-shots");
    harness_->setDrawing(true);
    // Drawing needs a frame, and 0.1 ms of time leaves the song practically where it was.
    harness_->runFrames(1, 1e-4);
    harness_->screenshot((dir / (name + ".png")).string());
    harness_->setDrawing(false);
  }

  std::unique_ptr<RunTreeSession> session_;
  std::unique_ptr<GameHarness> harness_;
  std::shared_ptr<FakeClock> clock_;
};

// Builds a section of one bar: 16 steps, with lanes read from the side that mustHit names.
SectionData section(bool mustHit, std::vector<ChartNote> notes) {
  SectionData s;
  s.mustHitSection = mustHit;
  s.lengthInSteps = 16;
  s.sectionNotes = std::move(notes);
  return s;
}

}  // namespace

TEST_F(PlayScreen, GenerateSongBuildsHeadsAndPiecesWithOffsetsAndMarkers) {
  auto chart = std::make_shared<SongData>();
  chart->song = "Fixture";
  chart->bpm = 150.7;  // 150 bpm: a step of 100 ms
  // mustHit: lane 2 is the player's; lanes above 3 flip the side.
  chart->notes = {section(false, {{10, 5, 290}, {400, 0, 90}}), section(true, {{200, 2, 0}})};
  PlayState::SONG = chart;
  PlayState::curStage = "stage";
  // The offset is added to the notes' times: 400 becomes 370 and 200 becomes 170, while 10 would
  // become -20 and is held at 0.
  FlxG::save.set(SaveData::offset, -30);
  fs::create_directories("assets/data/fixture");

  // The screen is never started; generateSong alone fills unspawnNotes and the marker.
  PlayState first;
  first.generateSong(chart->song);
  EXPECT_EQ(Conductor::bpm, 150);
  EXPECT_TRUE(fs::exists("assets/data/fixture/0.offset")) << "a marker is created for a song without one";
  // Three heads and two pieces. A hold gets one piece for each full step: 290 ms over 100 ms gives
  // 2, and 90 ms gives 0.
  ASSERT_EQ(first.unspawnNotes.size(), 5u);  // 2 pieces for 2.9 steps, none for 0.9
  const auto& head = *first.unspawnNotes[0];
  EXPECT_EQ(head.strumTime, 0) << "10 - 30 is floored at 0";
  EXPECT_EQ(head.noteData, 1);
  EXPECT_TRUE(head.mustPress) << "lane 5 in an opponent section is the player's";
  const Note reference(0, 1);
  // A player's note is shifted right by half of the 1280 pixel screen from where a plain note of
  // the same lane stands.
  EXPECT_DOUBLE_EQ(head.x, reference.x + 640);
  std::vector<Note*> pieces;
  for (const auto& n : first.unspawnNotes)
    if (n->isSustainNote) pieces.push_back(n.get());
  ASSERT_EQ(pieces.size(), 2u);
  // Pieces are placed from the floored head at 0, one step apart, at 100 and 200; counted from the
  // raw -20 they would be at 80 and 180.
  EXPECT_DOUBLE_EQ(pieces[0]->strumTime, 100);
  EXPECT_DOUBLE_EQ(pieces[1]->strumTime, 200);
  EXPECT_EQ(pieces[0]->prevNote, &head);
  EXPECT_EQ(pieces[1]->prevNote, pieces[0]) << "pieces chain";
  EXPECT_TRUE(pieces[1]->mustPress);
  // The chart lists the note at 400 before the one at 200, so the order 0, 100, 170, 200, 370
  // comes from sorting. It also makes back() the lane 0 note.
  for (size_t i = 1; i < first.unspawnNotes.size(); ++i)
    EXPECT_LE(first.unspawnNotes[i - 1]->strumTime, first.unspawnNotes[i]->strumTime) << "sorted";
  EXPECT_FALSE(first.unspawnNotes.back()->mustPress) << "lane 0 in an opponent section";

  // Markers: sorted choice, negative and fractional names; a song without one gets 0.
  FlxG::save.set(SaveData::offset, 0);
  fs::remove("assets/data/fixture/0.offset");
  // Each temporary stream creates an empty file and closes it at once; the offset is read from the
  // file's name, not from its contents.
  std::ofstream("assets/data/fixture/7.5.offset");
  std::ofstream("assets/data/fixture/-12.offset");
  PlayState second;
  second.generateSong(chart->song);
  // Names are sorted as text and the first is taken: the minus sign comes before the digit 7.
  EXPECT_EQ(PlayState::songOffset, -12);
  // With the saved offset at 0, only the marker shifts the note, to 388.
  EXPECT_DOUBLE_EQ(second.unspawnNotes.back()->strumTime, 400 - 12);

  chart->song = "Other";
  fs::create_directories("assets/data/other");
  PlayState third;
  third.generateSong(chart->song);
  EXPECT_EQ(PlayState::songOffset, 0) << "no inheritance from the previous song";
  EXPECT_TRUE(fs::exists("assets/data/other/0.offset"));

  // Joined to the data folder, this name would lead one level up, to assets/escape.
  chart->song = "../escape";
  PlayState unsafe;
  EXPECT_NO_THROW(unsafe.generateSong(chart->song));
  EXPECT_EQ(unsafe.unspawnNotes.size(), 5u) << "an unsafe name still plays";
  EXPECT_FALSE(fs::exists("assets/escape"));
}

// A mod chart with a hold of eleven days, or a tempo that makes a step last nanoseconds,
// sets up at once with its holds cut short; ordinary holds keep every piece.
TEST_F(PlayScreen, AbsurdHoldsAreCutShort) {
  auto chart = std::make_shared<SongData>();
  chart->song = "Fixture";
  chart->bpm = 150;  // a step of 100 ms
  // The first hold asks for 10 million pieces at 100 ms a step and is cut to the limit of one
  // hold; the second asks for 2 and keeps both.
  chart->notes = {section(true, {{0, 0, 1e9}, {500, 1, 250}})};
  PlayState::SONG = chart;
  PlayState::curStage = "stage";
  coretest::TraceCapture traces;
  const auto pieces = [](const PlayState& play) {
    return std::count_if(play.unspawnNotes.begin(), play.unspawnNotes.end(),
                         [](const auto& n) { return n->isSustainNote; });
  };
  PlayState longHold;
  longHold.generateSong(chart->song);
  EXPECT_EQ(pieces(longHold), SustainBudget::kPerHold + 2);
  EXPECT_TRUE(traces.anyContains("longest were cut short"));

  // A step is now 60000 / 1e9 / 4 ms, or 15 nanoseconds, so even a hold of one second asks for
  // about 67 million pieces.
  chart->bpm = 1e9;
  chart->notes = {section(true, {{0, 0, 1000}})};
  PlayState tinySteps;
  tinySteps.generateSong(chart->song);
  EXPECT_EQ(pieces(tinySteps), SustainBudget::kPerHold);
}

// A chart made in the editor is not read back through the file limits: the play screen
// builds at most the notes a chart file may hold, and its holds share the chart's budget.
TEST_F(PlayScreen, NotesPastTheChartLimitAreLeftOut) {
  auto chart = std::make_shared<SongData>();
  chart->song = "Fixture";
  chart->bpm = 150;
  std::vector<ChartNote> entries;
  // 500 entries more than allowed, each with a huge hold, so both the note limit and the piece
  // budget are reached in the same chart.
  for (size_t i = 0; i < ChartLimits::kMaxNotes + 500; ++i) entries.push_back({i * 1.0, 0, 1e9});
  chart->notes = {section(true, std::move(entries))};
  PlayState::SONG = chart;
  PlayState::curStage = "stage";
  coretest::TraceCapture traces;
  PlayState play;
  play.generateSong(chart->song);
  const auto heads = std::count_if(play.unspawnNotes.begin(), play.unspawnNotes.end(),
                                   [](const auto& n) { return !n->isSustainNote; });
  EXPECT_EQ(heads, static_cast<long>(ChartLimits::kMaxNotes));
  // The heads are taken off the chart's budget first and the pieces get what remains, so the total
  // lands exactly on the limit.
  EXPECT_EQ(play.unspawnNotes.size(), static_cast<size_t>(SustainBudget::kPerChart)) << "heads and pieces together";
  EXPECT_TRUE(traces.anyContains("the 500 past 16384 are left out"));
}

TEST(SustainBudget, HoldsGetTheirStepsWithinBothLimits) {
  struct Take {
    double length, step;
    int pieces;
  };
  // Lengths are divided by the step and rounded down. A negative length, a step of 0 or less and a
  // NaN give no pieces. The last row's quotient overflows to infinity, which has to be limited
  // before it becomes an int.
  const Take takes[] = {
      {290, 100, 2},   {90, 100, 0},  {-50, 100, 0}, {500, 0, 0}, {500, -1, 0},
      {std::nan(""), 100, 0},         {500, std::nan(""), 0},      {1e300, 1e-300, SustainBudget::kPerHold},
  };
  SustainBudget budget;
  for (const auto& t : takes) EXPECT_EQ(budget.take(t.length, t.step), t.pieces) << t.length << " / " << t.step;
  // Set by the last row; the rows that give 0 pieces are not the reason, they had nothing to cut.
  EXPECT_TRUE(budget.cut());

  SustainBudget chart;
  int total = 0;
  // Each take asks for a million pieces and is held to the limit of one hold, so it takes many of
  // them to use up the chart's budget.
  for (int i = 0; i < 40; ++i) total += chart.take(1e6, 1);
  EXPECT_EQ(total, SustainBudget::kPerChart);
  EXPECT_EQ(chart.take(100, 1), 0) << "nothing is left";
  SustainBudget ordinary;
  EXPECT_EQ(ordinary.take(400, 100), 4);
  // A hold that got all of its 4 steps does not raise the flag, so ordinary charts give no message
  // about cut holds.
  EXPECT_FALSE(ordinary.cut());

  // The constructor takes what the heads have already used; 3 places are left for pieces.
  SustainBudget afterHeads(SustainBudget::kPerChart - 3);
  EXPECT_EQ(afterHeads.take(1e6, 1), 3) << "the heads' share is not the pieces'";
  EXPECT_TRUE(afterHeads.cut());
}

TEST_F(PlayScreen, EveryStageBuildsWithItsCharactersInPlace) {
  struct Case {
    const char* song;
    const char* stage;
    double zoom;
    FlxPoint bf, gf, dad;
  };
  // In the tutorial the opponent stands exactly where the background singer does, as it takes her
  // place. On the other stages the positions include the stage's own shifts, written out as sums
  // for the singer in "approaching".
  const Case cases[] = {
      {"tutorial", "stage", 0.9, {770, 450}, {400, 130}, {400, 130}},
      {"approaching", "vireelStage", 1.05, {706.05, 263.7}, {400 - 1839.7, 130 - 1128.25}, {128.3, 14.5}},
      {"cocoa", "mall", 0.8, {970, 450}, {400, 130}, {-400, 100}},
      {"monster", "spooky", 1.05, {770, 450}, {400, 130}, {100, 200}},
      {"metro", "metro", 1.05, {770, 450}, {400, 130}, {100, 400}},
      {"high", "limo", 0.9, {1030, 230}, {400, 130}, {100, 100}},
      {"roses", "school", 1.05, {970, 670}, {580, 430}, {250, 460}},
      {"thorns", "schoolEvil", 1.05, {970, 670}, {580, 430}, {-50, 200}},
      {"frost-hollow", "mallEvil", 1.05, {1090, 450}, {400, 130}, {100, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.song);
    PlayState* play = nullptr;
    // start() throws when no screen came up. The pointer carries its result out of the macro,
    // since a reference could not be bound there and used afterwards.
    ASSERT_NO_THROW(play = &start(c.song));
    EXPECT_EQ(PlayState::curStage, c.stage);
    EXPECT_DOUBLE_EQ(play->defaultCamZoom, c.zoom);
    EXPECT_NEAR(play->boyfriend->x, c.bf.x, 1e-9);
    EXPECT_NEAR(play->boyfriend->y, c.bf.y, 1e-9);
    EXPECT_NEAR(play->gf->x, c.gf.x, 1e-9);
    EXPECT_NEAR(play->gf->y, c.gf.y, 1e-9);
    EXPECT_NEAR(play->dad->x, c.dad.x, 1e-9);
    EXPECT_NEAR(play->dad->y, c.dad.y, 1e-9);
    EXPECT_EQ(play->strumLineNotes->length(), 8);
    EXPECT_EQ(play->playerStrums->length(), 4);
    // Two more frames let each stage's own update run, which the set-up checks do not reach.
    harness_->runFrames(2);
  }
}

TEST_F(PlayScreen, HudLayoutFollowsDownscroll) {
  for (bool down : {false, true}) {
    SCOPED_TRACE(down);
    // Saved before the start, because the set-up reads the setting when it places the parts.
    FlxG::save.set(SaveData::downscroll, down);
    FlxG::save.set(SaveData::accuracyDisplay, true);
    PlayState& play = start("tutorial");
    EXPECT_EQ(play.strumLine->y, down ? 555 : 50);
    EXPECT_EQ(play.healthBarBG->y, down ? 50 : 648);
    EXPECT_EQ(play.scoreTxt->y, down ? 100 : 698);
    EXPECT_EQ(play.tyvoEngineWatermark->y, down ? 693 : 698);
    EXPECT_EQ(play.replayTxt->y, down ? 150 : 548);
    EXPECT_DOUBLE_EQ(play.scoreTxt->x, 1280 / 2.0 - 235);
    ASSERT_EQ(play.scoreTxt->cameras.size(), 1u);
    EXPECT_EQ(play.scoreTxt->cameras[0], play.camHUD);
    // Works out to 0.01: 30 / 120 is 0.25, times 0.04.
    EXPECT_DOUBLE_EQ(play.camLerp, 30.0 / 120 * 0.04) << "no measured rate: the cap or 120";
    EXPECT_EQ(play.scoreTxt->text(), "Score:0 | Combo Breaks:0 | Accuracy:0% | N/A");
  }
}

TEST_F(PlayScreen, DifficultyTextsOutsideTheThreeDifficulties) {
  struct Case {
    int difficulty;
    const char* presence;
    const char* watermark;
  };
  // Outside 0 to 2 the two texts differ: the presence text is empty, while the watermark falls
  // back to Easy.
  const Case cases[] = {
      {-1, "", "Tutorial Easy"}, {0, "Easy", "Tutorial Easy"},  {1, "Normal", "Tutorial Normal"},
      {2, "Hard", "Tutorial Hard"}, {3, "", "Tutorial Easy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    PlayState& play = start("tutorial", c.difficulty);
    EXPECT_EQ(play.storyDifficultyText, c.presence);
    EXPECT_TRUE(play.tyvoEngineWatermark->text().starts_with(c.watermark)) << play.tyvoEngineWatermark->text();
  }
}

TEST_F(PlayScreen, CountdownPlaysSoundsAndImagesOneBeatApart) {
  PlayState& play = start("tutorial");  // 100 bpm: ticks 600 ms apart from -3000
  EXPECT_NEAR(Conductor::songPosition, -3000, 10) << "five beats before the start";
  // Collects the countdown sounds that still exist, in list order. The tests look at the last one
  // because earlier ones may still be in the list.
  auto soundIds = [] {
    std::vector<std::string> ids;
    for (const auto& s : FlxG::sound.list)
      if (s && s->exists && s->assetId().find("intro") != std::string::npos) ids.push_back(s->assetId());
    return ids;
  };
  const char* expected[] = {"intro3", "intro2", "intro1", "introGo"};
  for (int tick = 0; tick < 4; ++tick) {
    SCOPED_TRACE(tick);
    // Sixty frames of 10 ms are exactly one beat at 100 bpm, so each pass of the loop meets one
    // tick.
    harness_->runFrames(60, 0.01);  // 600 ms
    const auto ids = soundIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(ids.back().find(expected[tick]), std::string::npos) << ids.back();
    // The pixel variants belong to the school stages and must not turn up here.
    EXPECT_EQ(ids.back().find("-pixel"), std::string::npos);
    if (tick == 1) shoot("countdown-ready");
  }
  // Four ticks have passed, at 2.4 s. The timer has a fifth, one beat after "go", and only that
  // one finishes it.
  EXPECT_FALSE(play.startTimer->finished);
  harness_->runFrames(60, 0.01);
  EXPECT_TRUE(play.startTimer->finished) << "five ticks";
}

// Decoding a sound in the frame that starts it stalls that frame. The set-up has what the
// song, its stage and its overlays will start decoded while the screen stands in the
// countdown (no frame runs here, so nothing but the set-up can have asked for them).
TEST_F(PlayScreen, WhatASongWillPlayIsDecodedBeforeTheSongStarts) {
  struct Case {
    const char* song;
    std::string suffix;
    std::vector<std::string> stageSounds;
  };
  const Case cases[] = {
      {"tutorial", "", {}},
      {"ricochet", "", {"train_passes"}},
      {"monster", "", {"thunder_1", "thunder_2"}},
      {"velvet-night", "", {"carPass0", "carPass1"}},
      {"roses", "-pixel", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    // Emptied before the start, so a sound found later was decoded for this song and not for an
    // earlier row.
    AudioBuffer::clearCache();
    PlayState& play = start(c.song);
    std::vector<std::string> ids = {Paths::inst(c.song), Paths::music("breakfast"),
                                    Paths::sound("zorbit_loss_sfx" + c.suffix), Paths::music("gameOver" + c.suffix),
                                    Paths::music("gameOverEnd" + c.suffix)};
    // The countdown sounds take the stage's suffix, as in "intro3-pixel"; the miss sounds below
    // have the same names on every stage.
    for (const char* tick : {"intro3", "intro2", "intro1", "introGo"}) ids.push_back(Paths::sound(tick + c.suffix));
    for (const char* miss : {"missnote1", "missnote2", "missnote3"}) ids.push_back(Paths::sound(miss));
    for (const auto& sound : c.stageSounds) ids.push_back(Paths::sound(sound));
    if (PlayState::SONG->needsVoices) ids.push_back(Paths::voices(c.song));
    // Returns the ids that are not decoded yet. Comparing that list with an empty one, instead of
    // testing a bool, makes a failure print the names.
    const auto missing = [&] {
      std::vector<std::string> left;
      for (const auto& id : ids)
        if (!AudioBuffer::resident(FlxSound::fileFor(id))) left.push_back(id);
      return left;
    };
    // Waits up to 30 s of real time without running a frame: the decoding goes on in the
    // background, and a frame could start a sound itself and hide a gap in the set-up.
    for (int i = 0; i < 3000 && !missing().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(missing(), std::vector<std::string>{});
    EXPECT_FALSE(play.songStarted);
  }
}

// The same for pictures: the count-in's, the ratings' and the sheet of the character the
// game over shows (not the one on the stage here) are read by the set-up, not by the
// frame that first shows them.
TEST_F(PlayScreen, WhatASongWillFirstShowMidPlayIsReadByTheSetUp) {
  struct Case {
    const char* song;
    std::vector<std::string> keys;  // count-in, a rating, a digit
    std::string gameOverSheet;
  };
  const Case cases[] = {
      {"frost-hollow", {"ready", "set", "go", "sick", "shit", "num0", "num9"}, Paths::image("BOYFRIEND", "shared")},
      {"roses",
       {"retro/pixelUI/ready-pixel", "retro/pixelUI/set-pixel", "retro/pixelUI/date-pixel",
        "retro/pixelUI/sick-pixel", "retro/pixelUI/num0-pixel"},
       Paths::image("retro/bfPixelsDEAD", "week6")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    // The old screen goes before the cache is emptied, so nothing of it can put pictures back;
    // what is found after the start was read by this song's set-up.
    harness_.reset();
    GraphicCache::clear();
    start(c.song);
    for (const auto& key : c.keys) EXPECT_TRUE(GraphicCache::has(Paths::image(key))) << key;
    EXPECT_TRUE(GraphicCache::has(c.gameOverSheet)) << c.gameOverSheet;
  }
}

TEST_F(PlayScreen, PauseInTheFrameTheSongStartsPausesBothTracks) {
  PlayState& play = start("tutorial");
  // Frames of 5 ms stop the count-in less than 10 ms before 0, close enough for the next frame to
  // cross it.
  ASSERT_TRUE(runUntil([&] { return Conductor::songPosition > -10; }, 1000, 0.005));
  harness_->press(FlxKey::ENTER);
  harness_->runFrames(1, 0.02);  // crosses 0: the song starts, then the pause opens
  harness_->release(FlxKey::ENTER);
  ASSERT_TRUE(play.songStarted);
  ASSERT_TRUE(play.paused);
  ASSERT_TRUE(FlxG::sound.music);
  EXPECT_NE(FlxG::sound.music->assetId().find("tutorial"), std::string::npos) << "the song's instrumental was started";
  // Both tracks were started in this same frame, so a pause that only looked at tracks already
  // playing would let them run on under the overlay.
  EXPECT_FALSE(FlxG::sound.music->playing());
  EXPECT_FALSE(play.vocals->playing());
  harness_->runFrames(120);  // the dim and both texts have faded in by 0.9 s
  shoot("pause");
  play.closeSubState();
  // One frame lets the screen take up the song again after the overlay has gone.
  harness_->runFrames(1);
  EXPECT_FALSE(play.paused);
  EXPECT_TRUE(FlxG::sound.music->playing()) << "the resume plays the song's own instrumental";
}

TEST_F(PlayScreen, EndOfSongChoosesTheNextScreen) {
  struct Case {
    const char* name;
    bool story, offsetTest, playback, validScore;
    std::vector<std::string> playlist;
    int week;
    std::string expectMenu;  // "" = a new play screen
  };
  // A playback or an invalid score changes only what is recorded, not the next screen. In a story
  // the playlist decides: two songs left mean another play screen, one means the week is over.
  const Case cases[] = {
      {"free play", false, false, false, true, {}, 1, "freeplay"},
      {"playback", false, false, true, true, {}, 1, "freeplay"},
      {"invalid score", false, false, false, false, {}, 1, "freeplay"},
      {"offset test", false, true, false, true, {}, 1, "options"},
      {"mid-week", true, false, false, true, {"tutorial", "tutorial"}, 0, ""},
      {"last week", true, false, false, true, {"tutorial"}, 8, "story"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayState& play = start("tutorial");
    // Set after the start, on a running screen, since endSong reads these statics when it is
    // called.
    PlayState::isStoryMode = c.story;
    PlayState::offsetTesting = c.offsetTest;
    PlayState::loadRep = c.playback;
    PlayState::storyPlaylist = c.playlist;
    PlayState::storyWeek = c.week;
    PlayState::campaignScore = 0;
    PlayState::SONG->validScore = c.validScore;
    Highscore::songScores.clear();
    // Nine weeks with only the last one locked. Finishing week 8 would unlock index 9, which is
    // past the end, so the index has to be held at 8.
    StoryMenuState::weekUnlocked = {true, true, true, true, true, true, true, true, false};
    FlxG::save.set(SaveData::offset, 5);
    play.songScore = 1234;
    if (c.offsetTest) {
      // One hit with an offset of 10 makes the suggested offset 10, which differs from the saved
      // 5, so the check below can tell that it was stored.
      play.hits = {10};
      play.offsetTest = 10;
    }
    const fs::path replays = session_->workDir() / "assets" / "replays";
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the test.
    fs::remove_all(replays, ignored);
    fs::create_directories(replays);  // the title screen makes it at start-up
    play.endSong();
    EXPECT_FALSE(play.canPause);
    EXPECT_FALSE(PlayState::loadRep) << "a finished playback does not drive the next song";
    // endSong only asks for the next screen; the switch itself happens in the frames that follow.
    harness_->runFrames(2);
    FlxState* next = FlxG::state().get();
    // An empty result means none of the three menus, which is the mid-week case.
    const std::string menu = dynamic_cast<FreeplayState*>(next)     ? "freeplay"
                             : dynamic_cast<StoryMenuState*>(next) ? "story"
                             : dynamic_cast<OptionsMenu*>(next)    ? "options"
                                                                   : "";
    if (c.expectMenu.empty()) {
      EXPECT_NE(currentPlay(), &play) << "a new play screen for the next song";
      // The finished song was taken off the front of the list, which leaves the next one.
      EXPECT_EQ(PlayState::storyPlaylist.size(), 1u);
      // The song's score is added to the week's total, which started at 0 in this row.
      EXPECT_EQ(PlayState::campaignScore, 1234);
      EXPECT_TRUE(PlayState::prevCamFollow == nullptr) << "taken over by the next set-up";
    } else {
      EXPECT_EQ(menu, c.expectMenu);
    }
    // Songs without a stored score read as 0, so a positive value means that endSong saved one.
    EXPECT_EQ(Highscore::getScore("Tutorial", 1) > 0, c.validScore && !c.playback) << "a playback scores nothing";
    if (c.offsetTest) {
      EXPECT_EQ(dyn::toFloat(FlxG::save.get(SaveData::offset)), 10);
      EXPECT_FALSE(PlayState::offsetTesting);
    }
    if (c.expectMenu == "story") {
      EXPECT_TRUE(StoryMenuState::weekUnlocked.back()) << "the unlock index is clamped to the last week";
      // The saved copy is checked as well as the list in memory, since only the saved one survives
      // a restart.
      const Dynamic& saved = FlxG::save.get(SaveData::weekUnlocked);
      ASSERT_EQ(saved.size(), StoryMenuState::weekUnlocked.size());
      EXPECT_TRUE(saved.back().get<bool>()) << "the week list is saved";
    }
    const bool wroteReplay = !fs::is_empty(replays);
    EXPECT_EQ(wroteReplay, !c.playback);
    PlayState::isStoryMode = false;
  }
  // The list is static, so it is left fully unlocked for the tests that follow.
  StoryMenuState::weekUnlocked.assign(9, true);
}

// A chart retitled in the editor has no music; a downloaded song's music may be no Ogg or
// hold no sound. None of them can play: the song goes back to its menu with a message at
// once, and leaves no replay and no score behind.
TEST_F(PlayScreen, ASongWhoseMusicCannotPlayGoesBackWithAMessage) {
  enum class Music { Missing, NotOgg, Silent };
  struct Case {
    const char* name;
    std::string title;
    Music music;
    bool story;
  };
  const Case cases[] = {
      {"retitled, free play", "Retitled Song", Music::Missing, false},
      {"retitled, story", "Retitled Song", Music::Missing, true},
      {"music that is no Ogg", "Tutorial", Music::NotOgg, false},
      {"music of no length", "Tutorial", Music::Silent, false},
  };
  useFrameDrivenMusic();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reset();
    // Without this, the tutorial's music decoded in an earlier row could be played in place of the
    // broken file.
    AudioBuffer::clearCache();
    const fs::path mods = session_->workDir() / "mods";
    const fs::path inst = mods / "broken" / "songs" / "tutorial" / "Inst.ogg";
    fs::create_directories(inst.parent_path());
    if (c.music == Music::NotOgg) std::ofstream(inst) << "not a sound";
    // A proper Ogg file with a length of 0 s: it opens without an error but has nothing to play,
    // unlike the text file above.
    if (c.music == Music::Silent) audio_fixture::writeSine(inst.string(), 0, 440, 44100, 2);
    // The broken folder is enabled only for the rows that put a file in it. With a missing title
    // no mod is needed, because no music exists under that name.
    ModLoader::init({mods.string(), c.music == Music::Missing ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"broken"}});
    const fs::path replays = session_->workDir() / "assets" / "replays";
    fs::remove_all(replays);
    fs::create_directories(replays);
    Highscore::songScores.clear();

    fillFreeplayParameters("tutorial");
    // Changed between filling the parameters and creating the screen, which is why this test does
    // not use start(): that would begin with the chart's own title.
    PlayState::SONG->song = c.title;
    PlayState::isStoryMode = c.story;
    PlayState::storyPlaylist = {"tutorial"};
    harness_ = startOnTestSlot([] { return std::make_shared<PlayState>(); });
    harness_->setDrawing(false);
    // Past the count-in and well into where the song would be.
    runUntil([] { return currentPlay() == nullptr; }, 120 * 10);
    // Two seconds more on the menu, so a late end of the song would still leave its replay or
    // score for the checks below.
    harness_->runFrames(120 * 2);
    // Put back before the first ASSERT, which would return from the test and leave the broken
    // folder enabled.
    ModLoader::init({"mods", {}});

    // Stays null on the wrong menu as well, so a single check covers both the kind of menu and its
    // message.
    FlxText* notice = nullptr;
    if (auto* freeplay = dynamic_cast<FreeplayState*>(FlxG::state().get()); freeplay && !c.story)
      notice = freeplay->messageText.get();
    if (auto* story = dynamic_cast<StoryMenuState*>(FlxG::state().get()); story && c.story)
      notice = story->messageText.get();
    ASSERT_NE(notice, nullptr) << "back to the menu the song came from";
    EXPECT_EQ(notice->text(), "No playable music for " + c.title);
    EXPECT_TRUE(fs::is_empty(replays)) << "no replay of a song that never played";
    // (Free play stores 0 for the songs it lists when it reads their scores.)
    if (c.music == Music::Missing) {
      EXPECT_EQ(Highscore::songScores.count(c.title), 0u) << "no score for it";
    }
    PlayState::isStoryMode = false;
  }
  PlayState::storyPlaylist.clear();
}

// A track can reach its end again while the out-transition runs (a resync replays it):
// the song still ends once.
TEST_F(PlayScreen, TheEndOfASongRunsOnceWhileItsSwitchWaits) {
  useFrameDrivenMusic();
  // Gives the screens a transition of 0.7 s, so the switch waits after the song's end. The
  // destructor restores the shared default even when an ASSERT leaves the test early.
  struct OutTransition {
    std::shared_ptr<TransitionData> previous = FlxTransitionableState::defaultTransOut;
    OutTransition() {
      FlxTransitionableState::defaultTransOut = std::make_shared<TransitionData>();
      FlxTransitionableState::defaultTransOut->duration = 0.7;
    }
    ~OutTransition() { FlxTransitionableState::defaultTransOut = previous; }
  } transition;
  PlayState& play = start("tutorial");
  ASSERT_TRUE(runUntil([&] { return play.songStarted; }, 120 * 10));
  const fs::path replays = session_->workDir() / "assets" / "replays";
  fs::create_directories(replays);
  // Each pass puts the music 5 ms before its end and runs 0.1 s. The three together take 0.3 s, so
  // the second and third ends fall inside the 0.7 s transition.
  for (int end = 0; end < 3; ++end) {
    FlxG::sound.music->setTime(FlxG::sound.music->length() - 5);
    FlxG::sound.music->play();
    runUntil([] { return false; }, 12);  // 0.1 s: inside the transition
  }
  // Each run of the song's end would write its own replay, so the number of files counts the runs.
  EXPECT_EQ(std::distance(fs::directory_iterator(replays), fs::directory_iterator()), 1) << "one replay file";
  // Lets the rest of the transition pass, so the switch to the menu can be checked.
  harness_->runFrames(120);
  EXPECT_NE(dynamic_cast<FreeplayState*>(FlxG::state().get()), nullptr);
}

// The next song of a week comes from a downloaded folder too: a chart that cannot be read
// ends the week on the story menu with a notice, unlocking nothing, instead of the game.
TEST_F(PlayScreen, AWeekWhoseNextChartCannotBeReadStopsOnTheStoryMenu) {
  PlayState& play = start("tutorial");
  PlayState::isStoryMode = true;
  // endSong takes off the finished first entry and then tries to load the second, for which there
  // is no chart.
  PlayState::storyPlaylist = {"tutorial", "no-such-song"};
  PlayState::storyWeek = 1;
  // Index 2 is what finishing week 1 would unlock, so it starts out locked.
  StoryMenuState::weekUnlocked = {true, true, false};
  coretest::TraceCapture traces;
  // Called directly, with no ASSERT around it: an exception from reading the chart would fail the
  // test here.
  play.endSong();
  harness_->runFrames(2);
  auto* menu = dynamic_cast<StoryMenuState*>(FlxG::state().get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->messageText->text(), "No playable chart for no-such-song");
  EXPECT_FALSE(StoryMenuState::weekUnlocked[2]) << "the week was not finished";
  EXPECT_TRUE(traces.anyContains("Cannot open the chart"));
  PlayState::isStoryMode = false;
  StoryMenuState::weekUnlocked.assign(9, true);
}

TEST_F(PlayScreen, ASongWithNoInputEndsInTheGameOverOverlay) {
  useFrameDrivenMusic();
  PlayState& play = start("tutorial", 2);
  Mixer::shared().openNullDevice(64);
  bool shotMid = false;
  // Allows 28800 frames at 1/60 s, or 480 s of song, before giving up. The condition also takes
  // one picture on the way, the first time the position is past 8 s; the flag keeps it from being
  // taken in every later frame.
  const bool died = runUntil(
      [&] {
        if (!shotMid && Conductor::songPosition > 8000) {
          shoot("mid-song");
          shotMid = true;
        }
        return dynamic_cast<GameOverSubstate*>(play.subState().get()) != nullptr;
      },
      120 * 240, 1.0 / 60);
  ASSERT_TRUE(died) << "health " << play.health << " at " << Conductor::songPosition;
  // The overlay was reached through missed notes alone: no key is pressed in this test, so the
  // health ran out by itself.
  EXPECT_LE(play.health, 0);
  EXPECT_TRUE(play.paused);
  EXPECT_TRUE(play.boyfriend->stunned);
  EXPECT_GT(PlayState::misses, 0);
  // Gives the overlay some frames to appear before its picture is taken.
  harness_->runFrames(30);
  shoot("game-over");
}
