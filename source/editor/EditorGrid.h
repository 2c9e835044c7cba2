#pragma once
// The chart editor's grid maths: grid rows against song times within a section, and
// where sections start. Sixteen steps always span the grid's height, whatever the
// section's length; every earlier section counts as four beats.
#include <algorithm>

struct SongData;

class EditorGrid {
 public:
  static constexpr int GRID_SIZE = 40;
  // The most rows a grid shows (what the length stepper offers); a longer section is
  // shown cut to it, keeping its length in the chart.
  static constexpr int kMaxShownSteps = 999;
  static int shownSteps(int lengthInSteps) { return lengthInSteps < 1 ? 1 : std::min(lengthInSteps, kMaxShownSteps); }

  static double remap(double v, double a, double b, double c, double d) { return c + (v - a) * (d - c) / (b - a); }
  // Time within the section for a grid y, and back.
  static double getStrumTime(double y, double gridTop, double gridHeight, double stepCrochet);
  static double getYfromStrum(double time, double gridTop, double gridHeight, double stepCrochet);
  // (time - sectionStart) modulo the section's duration, keeping the sign: times before the
  // section's start give negative positions, above the grid.
  static double positionInSection(double time, double sectionStart, double stepCrochet, int lengthInSteps);
  // Milliseconds from the song start to section `index`. Tempos of 0 or less in the chart
  // are skipped (they would make every later time infinite).
  static double sectionStartTime(const SongData& song, int index);
  // The tempo the grid shows section `index` at.
  static int sectionTempo(const SongData& song, int index);
};
