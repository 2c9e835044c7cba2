#pragma once
// The chart editor's operations on the chart record itself. Entries are
// [time ms, lane 0-7, sustain ms]; a lane is the grid column, so the two sides of a
// section never match each other.
#include <cstddef>
#include <vector>

#include "core/Song.h"

class ChartEdits {
 public:
  // A new section: the chart's tempo, must-hit, no notes.
  static SectionData newSection(const SongData& song, int lengthInSteps = 16);
  // Removes the entries at exactly `time` in `lane`. The walk goes on at the next index,
  // so of two identical neighbours only the first goes. Returns the removed indices as
  // they were before the removal.
  static std::vector<size_t> removeAt(SectionData& section, double time, int lane);
  // The index of the last entry at `time` in `lane`, or -1.
  static long findLast(const SectionData& section, double time, int lane);
  // Appends the entries of section target - distance to section target = max(current,
  // distance), shifted by `distance` sections of the target's length. Does nothing
  // unless both sections exist and differ. False when nothing was copied.
  static bool copySection(SongData& song, int current, int distance, double stepCrochet);
  // Lanes 0-3 and 4-7 trade places; times and sustains keep their fractions.
  static void swapSides(SectionData& section);

  static double time(const ChartNote& note) { return note.empty() ? 0 : note[0]; }
  static int lane(const ChartNote& note) { return note.size() < 2 ? 0 : static_cast<int>(note[1]); }
  static double sustain(const ChartNote& note) { return note.size() < 3 ? 0 : note[2]; }
  static void setSustain(ChartNote& note, double value);
};
