/*
 * Checks how the song clock derives beat and step lengths from a tempo, builds its map of tempo
 * changes from a chart, and sets the hit window from the saved frame count. The tempo values and
 * the map are shared state, so the first fixture saves or clears them around each test. Charts are
 * built in memory by two small helpers. Much of the work is at the edges: tempos and step counts
 * that are zero, negative, fractional or too large for an int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "CoreTestSupport.h"
#include "core/Conductor.h"
#include "core/Song.h"
#include "core/SongClock.h"

namespace {

SectionData section(int steps, bool change = false, double bpm = 0) {
  SectionData s;
  s.lengthInSteps = steps;
  s.changeBPM = change;
  s.bpm = bpm;
  return s;
}

SongData chart(double bpm, std::vector<SectionData> sections) {
  SongData song;
  song.song = "Test";
  song.bpm = bpm;
  song.notes = std::move(sections);
  return song;
}

class ConductorClock : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {Conductor::bpm, Conductor::crochet, Conductor::stepCrochet};
    Conductor::bpmChangeMap.clear();
  }
  // The fields are written back directly, because changeBPM would derive the two lengths again and
  // ignore a tempo of zero. The map is emptied, not restored.
  void TearDown() override {
    Conductor::bpm = std::get<0>(saved_);
    Conductor::crochet = std::get<1>(saved_);
    Conductor::stepCrochet = std::get<2>(saved_);
    Conductor::bpmChangeMap.clear();
  }
  std::tuple<int, double, double> saved_;
};

TEST_F(ConductorClock, ChangeBpmUsesFloatingPointAndIgnoresNonPositiveTempo) {
  // At 150 bpm a beat lasts 60 / 150 * 1000 = 400 ms, and a step is a quarter of that.
  Conductor::changeBPM(150);
  EXPECT_EQ(Conductor::bpm, 150);
  EXPECT_DOUBLE_EQ(Conductor::crochet, 400);
  EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
  // Seven does not divide 60: whole-number division would give 8000 ms instead of about 8571.4.
  Conductor::changeBPM(7);
  EXPECT_DOUBLE_EQ(Conductor::crochet, 60.0 / 7 * 1000);
  for (int bad : {0, -60}) {
    Conductor::changeBPM(bad);
    EXPECT_EQ(Conductor::bpm, 7) << bad;
    EXPECT_DOUBLE_EQ(Conductor::crochet, 60.0 / 7 * 1000) << bad;
  }
}

TEST_F(ConductorClock, TempoMapHoldsOnlyRealChanges) {
  using Map = std::vector<BpmChangeEvent>;
  struct Case {
    const char* what;
    SongData song;
    Map expected;
  };
  // Each expected entry is step, time in ms and new tempo. At 100 bpm a step lasts 150 ms, so a
  // change after two 16-step sections sits at step 32 and 4800 ms. At 200 bpm a step lasts 75 ms,
  // which puts step 32 at 2400 ms. The fractional row runs at the whole tempo 100, yet still
  // expects an entry.
  const Case cases[] = {
      {"no change", chart(150, {section(16), section(16), section(16)}), {}},
      {"third section to 200", chart(100, {section(16), section(16), section(16, true, 200)}), {{32, 4800, 200}}},
      {"change to the running tempo", chart(100, {section(16), section(16), section(16, true, 100)}), {}},
      {"bpm differs but changeBPM false", chart(100, {section(16), section(16), section(16, false, 200)}), {}},
      {"empty section adds nothing", chart(100, {section(16), section(0), section(16, true, 200)}),
       {{16, 2400, 200}}},
      {"fractional start and change", chart(100.9, {section(16), section(16, true, 100.9)}), {{16, 2400, 100}}},
      {"time runs at the new tempo", chart(100, {section(16, true, 200), section(16), section(8, true, 50)}),
       {{0, 0, 200}, {32, 2400, 50}}},
      {"zero or missing change is ignored", chart(100, {section(16), section(16, true, 0), section(16, true, 200)}),
       {{32, 4800, 200}}},
      {"negative change is ignored", chart(120, {section(16, true, -5), section(4, true, 60)}), {{16, 2000, 60}}},
  };
  // Must exist before the maps are built, as the check after the loop searches the traces they
  // write.
  coretest::TraceCapture traces;
  for (const auto& c : cases) {
    Conductor::mapBPMChanges(c.song);
    EXPECT_EQ(Conductor::bpmChangeMap, c.expected) << c.what;
  }
  EXPECT_TRUE(traces.anyContains("new BPM map BUDDY [{stepTime: 0, songTime: 0, bpm: 200},"
                                 "{stepTime: 32, songTime: 2400, bpm: 50}]"));
}

TEST_F(ConductorClock, ChartWithoutStartTempoIsRefusedAndMapKept) {
  // Fills the map first, so that a refused chart wiping it would show.
  Conductor::mapBPMChanges(chart(100, {section(16, true, 200)}));
  // 0.9 is above zero but has no whole beat per minute, so it is refused like 0.
  for (double bad : {0.0, 0.9, -100.0})
    EXPECT_THROW(Conductor::mapBPMChanges(chart(bad, {section(16)})), ChartError) << bad;
  EXPECT_EQ(Conductor::bpmChangeMap, (std::vector<BpmChangeEvent>{{0, 0, 200}}));
}

TEST_F(ConductorClock, StepsBeyondWhatAnIntCountsAreRefused) {
  EXPECT_THROW(Song::parseJSONshit(R"({"song":{"bpm":120,"notes":[{"lengthInSteps":1e10}]}})"), ChartError);
  // One such section still fits in an int, but the sum of two does not, in either direction.
  for (int steps : {INT_MAX, INT_MIN}) {
    EXPECT_THROW(Conductor::mapBPMChanges(chart(100, {section(steps), section(steps), section(16, true, 200)})),
                 ChartError)
        << steps;
    EXPECT_TRUE(Conductor::bpmChangeMap.empty()) << "a refused chart leaves the map as it was";
  }
  // The largest total that fits: the sections add up to exactly INT_MAX steps. The expected time
  // multiplies by 150.0 because an int product would overflow.
  Conductor::mapBPMChanges(chart(100, {section(INT_MAX - 16), section(16, true, 200)}));
  EXPECT_EQ(Conductor::bpmChangeMap, (std::vector<BpmChangeEvent>{{INT_MAX - 16, (INT_MAX - 16) * 150.0, 200}}));
}

TEST_F(ConductorClock, TempoNoIntHoldsIsRefused) {
  for (double bad : {3e9, 1e30, -1e30, std::nan("")}) {
    EXPECT_THROW(Conductor::mapBPMChanges(chart(bad, {section(16)})), ChartError) << bad;
    EXPECT_THROW(Conductor::mapBPMChanges(chart(100, {section(16, true, bad)})), ChartError) << bad;
    // A tempo that no int can hold is refused even where changeBPM is false, unlike a merely
    // different tempo, which is ignored there.
    EXPECT_THROW(Conductor::mapBPMChanges(chart(100, {section(16, false, bad)})), ChartError) << bad;
  }
}

TEST_F(ConductorClock, StepCountsStopAtTheIntLimits) {
  // At this tempo a step lasts about 0.000007 ms, so a million ms is far more steps than an int
  // can count and the result must stop at the limit.
  Conductor::changeBPM(INT_MAX);
  EXPECT_EQ(SongClock::stepAt(1e6, SongClock::Reach::AtOrAfter), INT_MAX);
  EXPECT_EQ(SongClock::stepAt(-1e6, SongClock::Reach::After), INT_MIN);
  Conductor::changeBPM(150);
  // Back at 100 ms a step, 1050 ms is 10.5 steps and the answer is 10.
  EXPECT_EQ(SongClock::stepAt(1050, SongClock::Reach::AtOrAfter), 10);
}

class ConductorTimings : public coretest::SaveSlotTest {};

TEST_F(ConductorTimings, SafeZoneFollowsSavedFrames) {
  struct Case {
    Dynamic frames;
    int safeFrames;
    double zone;
    double scale;
  };
  // The zone is the frame count at 60 per second in whole ms: 10 frames are 166.67, kept as 166.
  // The scale is the zone divided by 166. Null and text count as 0 frames and true as 1, while a
  // number outside the int range or NaN falls back to 10.
  const Case cases[] = {
      {10, 10, 166, 1.0},
      {5, 5, 83, 0.5},
      {20, 20, 333, 333.0 / 166},
      {nullptr, 0, 0, 0},
      {true, 1, 16, 16.0 / 166},
      {12.9, 12, 200, 200.0 / 166},
      {"10", 0, 0, 0},
      {3e9, 10, 166, 1.0},
      {1e30, 10, 166, 1.0},
      {-1e30, 10, 166, 1.0},
      {std::nan(""), 10, 166, 1.0},
      {3000000000u, 10, 166, 1.0},
  };
  for (const auto& c : cases) {
    FlxG::save.set(SaveData::frames, c.frames);
    // The saved value reaches the Conductor through this call, so it has to follow each change.
    Conductor::recalculateTimings();
    EXPECT_EQ(Conductor::safeFrames, c.safeFrames) << c.frames.dump();
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, c.zone) << c.frames.dump();
    EXPECT_DOUBLE_EQ(Conductor::timeScale, c.scale) << c.frames.dump();
  }
  // Leaves the shared timings at 10 frames for whatever test runs next.
  FlxG::save.set(SaveData::frames, 10);
  Conductor::recalculateTimings();
}

}  // namespace
