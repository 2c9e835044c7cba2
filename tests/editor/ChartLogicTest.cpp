// The editor's grid maths and chart operations on small fixture charts.
#include <gtest/gtest.h>

#include "core/Song.h"
#include "editor/ChartEdits.h"
#include "editor/EditorGrid.h"

namespace {

// A beat lasts 60000 / 150 = 400 ms and a step is a quarter of it, so a 16-step section lasts 1600
// ms. The tests below build charts on this tempo, apply one EditorGrid or ChartEdits function and
// compare exact times or note lists.
constexpr double kStep150 = 100;  // ms per step at 150 BPM

// The tempo is set before the first newSection call, because that call receives the song.
SongData chartOf(int sections, double bpm = 150) {
  SongData song;
  song.bpm = bpm;
  for (int i = 0; i < sections; ++i) song.notes.push_back(ChartEdits::newSection(song));
  return song;
}

TEST(EditorGridMaths, RowsAndTimesAt150Bpm) {
  struct Case {
    const char* what;
    double y;
    int lengthInSteps;
    double time;
  };
  // The whole grid height stands for 1600 ms, whatever the step count. With 16 steps, 120 / 640 *
  // 1600 = 300; with 32, 120 / 1280 * 1600 = 150. Each pair is checked in both directions.
  const Case cases[] = {
      {"a 16-step section: one row per step", 120, 16, 300},
      {"the grid's bottom", 640, 16, 1600},
      {"a 32-step section spans 16 steps over twice the rows", 120, 32, 150},
      {"above the grid", -80, 16, -200},
  };
  for (const auto& c : cases) {
    const double height = EditorGrid::GRID_SIZE * c.lengthInSteps;
    EXPECT_DOUBLE_EQ(EditorGrid::getStrumTime(c.y, 0, height, kStep150), c.time) << c.what;
    EXPECT_DOUBLE_EQ(EditorGrid::getYfromStrum(c.time, 0, height, kStep150), c.y) << c.what;
  }
  EXPECT_DOUBLE_EQ(EditorGrid::positionInSection(1900, 1600, kStep150, 16), 300);
  EXPECT_DOUBLE_EQ(EditorGrid::positionInSection(1500, 1600, kStep150, 16), -100) << "keeps the sign";
  // The position wraps at the section's length: 3300 - 3200 = 100.
  EXPECT_DOUBLE_EQ(EditorGrid::positionInSection(3300, 0, kStep150, 32), 100) << "one 32-step section is 3200 ms";
}

TEST(EditorGridMaths, SectionStartsCountFourBeatsEachAndFollowTempoChanges) {
  SongData song = chartOf(4);
  song.notes[1].changeBPM = true;
  song.notes[1].bpm = 100;
  song.notes[2].lengthInSteps = 32;  // still counts four beats
  song.notes[3].changeBPM = true;
  song.notes[3].bpm = 0;  // a broken tempo is skipped, not divided by
  EXPECT_DOUBLE_EQ(EditorGrid::sectionStartTime(song, 0), 0);
  EXPECT_DOUBLE_EQ(EditorGrid::sectionStartTime(song, 1), 1600);
  // Section 0 takes 4 * 400 ms at 150 BPM, and section 1 already runs at its own 100 BPM, which
  // makes 4 * 600 ms.
  EXPECT_DOUBLE_EQ(EditorGrid::sectionStartTime(song, 2), 1600 + 2400);
  // Index 4 equals the section count, so this is the end of the last section.
  EXPECT_DOUBLE_EQ(EditorGrid::sectionStartTime(song, 4), 1600 + 3 * 2400);
  EXPECT_EQ(EditorGrid::sectionTempo(song, 1), 100);
  EXPECT_EQ(EditorGrid::sectionTempo(song, 2), 100) << "an earlier change holds";
}

TEST(ChartEditOps, RemoveAndFindMatchTheFullLane) {
  SectionData section;
  section.sectionNotes = {{500, 2, 0}, {500, 6, 0}, {500, 2, 0}, {500, 2, 0}};
  EXPECT_EQ(ChartEdits::findLast(section, 500, 6), 1);
  EXPECT_EQ(ChartEdits::findLast(section, 500, 2), 3);
  // The returned indexes refer to the list before removal. Removing entry 0 shifts the rest down
  // and the scan moves on to index 1, where old entry 2 now sits; removing that moves old entry 3
  // into the same place, where it is passed over.
  EXPECT_EQ(ChartEdits::removeAt(section, 500, 2), (std::vector<size_t>{0, 2}))
      << "the entry that moves into a removed one's place waits for the next click";
  EXPECT_EQ(section.sectionNotes, (std::vector<ChartNote>{{500, 6, 0}, {500, 2, 0}}));
  EXPECT_TRUE(ChartEdits::removeAt(section, 500, 5).empty());
}

TEST(ChartEditOps, CopyCountsThatNameNoOtherSectionDoNothing) {
  struct Case {
    const char* what;
    int current, distance;
    bool copied;
    int target;
    double firstTime;
  };
  // The source is current minus distance. From section 0 to 1 the times grow by 1600, so 100
  // becomes 1700; from 1 back to 0 they shrink by as much. Distance 5 from section 0 points at -5,
  // and -1 from section 2 at 3, neither of which exists.
  const Case cases[] = {
      {"the previous section", 1, 1, true, 1, 1700},
      {"zero: a section onto itself", 1, 0, false, 0, 0},
      {"negative: from the next section back", 0, -1, true, 0, 1700 - 1600},
      {"before the first section", 0, 5, false, 0, 0},
      {"past the last section", 2, -1, false, 0, 0},
  };
  for (const auto& c : cases) {
    SongData song = chartOf(3);
    song.notes[0].sectionNotes = {{100, 1, 0}, {200, 5, 50}};
    song.notes[1].sectionNotes = {{1700, 3, 0}};
    const auto before = song.toChartText();
    EXPECT_EQ(ChartEdits::copySection(song, c.current, c.distance, kStep150), c.copied) << c.what;
    ASSERT_EQ(song.notes.size(), 3u) << c.what;
    if (!c.copied) {
      EXPECT_EQ(song.toChartText(), before) << c.what;
      continue;
    }
    const auto& target = song.notes[c.target].sectionNotes;
    ASSERT_FALSE(target.empty()) << c.what;
    // Copies go behind the notes already there. A positive distance brings two notes, so the first
    // is second from the end; the negative case brings one.
    EXPECT_DOUBLE_EQ(c.distance > 0 ? target[target.size() - 2][0] : target.back()[0], c.firstTime) << c.what;
  }
  SongData song = chartOf(2);
  song.notes[0].sectionNotes = {{0, 0, 0}};
  ASSERT_TRUE(ChartEdits::copySection(song, 1, 1, kStep150));
  EXPECT_EQ(song.notes[1].sectionNotes, (std::vector<ChartNote>{{1600, 0, 0}}));
}

TEST(ChartEditOps, SwapTradesSidesAndKeepsFractions) {
  SectionData section;
  section.sectionNotes = {{500.5, 2, 300.75}, {10, 7, 0}};
  ChartEdits::swapSides(section);
  // A lane moves by four and wraps at eight: 2 becomes 6, and 7 becomes 3.
  EXPECT_EQ(section.sectionNotes, (std::vector<ChartNote>{{500.5, 6, 300.75}, {10, 3, 0}}));
}

}  // namespace
