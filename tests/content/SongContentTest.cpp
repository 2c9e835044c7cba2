// Charts load with the game's loader, fit inside their audio, and together cover every
// chart feature; the song audio and the sounds have the lengths the game relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "content/RunTree.h"
#include "core/Song.h"

namespace {

// The order matters: the density test compares its counts by index as easy, normal, hard.
const std::vector<std::string> kSuffixes = {"-easy", "", "-hard"};

// The folder and the file share the song's lower-case name, so "Fresh" with "-hard" reads
// data/fresh/fresh-hard.json.
SongData loadChart(const std::string& song, const std::string& suffix) {
  const std::string folder = runtree::lower(song);
  return Song::parseJSONshit(runtree::readText(runtree::asset("data/" + folder + "/" + folder + suffix + ".json")));
}

std::filesystem::path songFile(const std::string& song, const std::string& track) {
  return runtree::asset("songs/" + runtree::lower(song) + "/" + track);
}

// Milliseconds at the start of each section, following the chart's tempo changes.
std::vector<double> sectionStarts(const SongData& chart) {
  // The result has one entry more than the chart has sections: starts[i + 1] is the end of section
  // i, and the last entry is the end of the chart.
  std::vector<double> starts = {0};
  double bpm = std::floor(chart.bpm);
  for (const SectionData& s : chart.notes) {
    // The change is taken before the section's length is added, because a section already runs at
    // its own new tempo.
    if (s.changeBPM) bpm = std::floor(s.bpm);
    // Four steps make a beat, so 16 steps at 150 bpm last 16 / 4 * 60000 / 150 = 1600 ms.
    starts.push_back(starts.back() + s.lengthInSteps / 4.0 * 60000.0 / bpm);
  }
  return starts;
}

}  // namespace

TEST(Charts, EveryFreeplaySongHasThreeChartsThatEndBeforeItsInst) {
  const auto songs = runtree::freeplay();
  // A fixed count keeps an empty or shortened list from passing the loop below unnoticed.
  ASSERT_EQ(songs.size(), 22u);
  for (const auto& entry : songs) {
    const double instMs = runtree::oggSeconds(songFile(entry.song, "Inst.ogg")) * 1000;
    EXPECT_GT(instMs, 1000) << entry.song;
    for (const std::string& suffix : kSuffixes) {
      SCOPED_TRACE(entry.song + suffix);
      const SongData chart = loadChart(entry.song, suffix);
      EXPECT_EQ(chart.song, entry.song) << "free play name must equal the chart's song";
      EXPECT_FALSE(chart.player1.empty());
      EXPECT_FALSE(chart.player2.empty());
      double lastEnd = 0;
      size_t notes = 0;
      for (const SectionData& section : chart.notes) {
        // Sixteen steps are four beats; the beat arithmetic in
        // SongsLastAsManyBeatsAsTheirEventsNeed depends on this.
        EXPECT_EQ(section.lengthInSteps, 16);
        for (const ChartNote& note : section.sectionNotes) {
          // A note is its time in ms, its lane and its hold length in ms. This has to be an
          // ASSERT, since the next lines index all three values.
          ASSERT_EQ(note.size(), 3u);
          EXPECT_GE(note[1], 0);
          EXPECT_LE(note[1], 7);
          // A held note ends after its start time, so a long hold can finish later than notes that
          // begin after it.
          lastEnd = std::max(lastEnd, note[0] + note[2]);
          ++notes;
        }
      }
      EXPECT_GT(notes, 20u);
      EXPECT_LT(lastEnd, instMs);
      // The last entry is where the final section ends, not where it starts. The extra millisecond
      // allows for rounding in the audio length.
      EXPECT_LT(sectionStarts(chart).back(), instMs + 1) << "sections run past the audio";
    }
  }
}

TEST(Charts, NotesLieInsideTheirSectionAndHardIsTheDensest) {
  for (const auto& entry : runtree::freeplay()) {
    SCOPED_TRACE(entry.song);
    std::vector<size_t> counts;
    for (const std::string& suffix : kSuffixes) {
      const SongData chart = loadChart(entry.song, suffix);
      const auto starts = sectionStarts(chart);
      size_t count = 0;
      for (size_t i = 0; i < chart.notes.size(); ++i)
        for (const ChartNote& note : chart.notes[i].sectionNotes) {
          // Half a millisecond of slack covers note times rounded below a fractional section
          // start. The upper bound has none: a note exactly on the boundary belongs to the next
          // section.
          EXPECT_GE(note[0], starts[i] - 0.5);
          EXPECT_LT(note[0], starts[i + 1]);
          ++count;
        }
      counts.push_back(count);
    }
    // Easy must have strictly fewer notes than normal, while normal and hard may tie.
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LE(counts[1], counts[2]);
  }
}

TEST(Charts, TogetherCoverEveryChartFeature) {
  std::map<std::string, int> seen;
  for (const auto& entry : runtree::freeplay()) {
    const SongData chart = loadChart(entry.song, "-hard");
    if (!chart.needsVoices) ++seen["no voices"];
    for (const SectionData& s : chart.notes) {
      // A flagged section that only repeats the chart's opening tempo does not count as a change.
      if (s.changeBPM && s.bpm != chart.bpm) ++seen["tempo change"];
      if (s.altAnim) ++seen["alt animation"];
      std::map<double, int> atTime;
      for (const ChartNote& n : s.sectionNotes) {
        if (n[2] > 0) ++seen["sustain"];
        if (n[1] >= 4) ++seen[s.mustHitSection ? "upper lanes, player section" : "upper lanes, opponent section"];
        ++seen[s.mustHitSection ? "player section" : "opponent section"];
        // Lanes 4 to 7 get a key shifted by 1e6, so only notes in the same half of the lanes form
        // a chord. Lanes 0 and 2 at 1200 ms share a key, but lanes 0 and 5 do not. Testing for
        // exactly 2 counts a chord of three notes once.
        if (++atTime[n[0] + (n[1] >= 4 ? 1e6 : 0)] == 2) ++seen["chord"];
      }
    }
  }
  // A feature that never occurred has no map entry; indexing creates one with 0, and the check
  // then fails with the feature's name.
  for (const char* feature : {"no voices", "tempo change", "alt animation", "sustain", "upper lanes, player section",
                              "upper lanes, opponent section", "player section", "opponent section", "chord"})
    EXPECT_GT(seen[feature], 0) << feature;
}

TEST(SongAudio, VoicesMatchInstOrAreAbsentWhenNotNeeded) {
  for (const auto& entry : runtree::freeplay()) {
    SCOPED_TRACE(entry.song);
    const SongData chart = loadChart(entry.song, "");
    const auto voices = songFile(entry.song, "Voices.ogg");
    if (!chart.needsVoices) {
      EXPECT_FALSE(std::filesystem::exists(voices));
      continue;
    }
    // The two tracks may differ by at most one millisecond.
    EXPECT_NEAR(runtree::oggSeconds(voices), runtree::oggSeconds(songFile(entry.song, "Inst.ogg")), 0.001);
  }
}

TEST(SongAudio, SongsLastAsManyBeatsAsTheirEventsNeed) {
  const std::map<std::string, int> minimumBeats = {{"Tutorial", 48}, {"Hopbeat", 131}, {"Fresh", 113},
                                                   {"Metro", 250},   {"Ricochet", 190}, {"Overdrive", 200},
                                                   {"Cocoa", 170},   {"Eggnog", 220}};
  for (const auto& [song, beats] : minimumBeats) {
    const SongData chart = loadChart(song, "");
    const auto starts = sectionStarts(chart);
    // With four beats to a section, beat 131 falls in section 32 with remainder 3, three quarters
    // of the way through it.
    const size_t section = static_cast<size_t>(beats / 4);
    // Stopping here keeps starts[section + 1] within range when a chart is too short.
    ASSERT_LT(section, chart.notes.size()) << song;
    // The section's length comes from its two boundaries, so tempo changes before and in it are
    // already included.
    const double beatMs = starts[section] + (beats % 4) * (starts[section + 1] - starts[section]) / 4;
    EXPECT_GT(runtree::oggSeconds(songFile(song, "Inst.ogg")) * 1000, beatMs) << song;
  }
}

TEST(SoundAssets, LengthsTheGameWaitsOn) {
  struct Limit {
    std::string file;
    double minSeconds;
  };
  // These are lower limits only, so a longer file passes. Sixteen beats at 102 bpm come to about
  // 9.41 seconds.
  const std::vector<Limit> limits = {
      {"week3/sounds/train_passes.ogg", 4.7},
      {"week6/sounds/Kohai_Dies.ogg", 4.8},
      {"music/freakyMenu.ogg", 16 * 60.0 / 102},  // the title schedule runs to beat 16
      {"shared/music/gameOver.ogg", 1.0},
      {"shared/music/breakfast.ogg", 2.0},
  };
  for (const Limit& limit : limits) EXPECT_GE(runtree::oggSeconds(runtree::asset(limit.file)), limit.minSeconds) << limit.file;
}
