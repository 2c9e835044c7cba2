#pragma once
// One section of a chart, and the class form that mirrors it.
#include <vector>

#include "core/RecordLayout.h"
#include "engine/core/Dynamic.h"

// A note: [time ms, lane 0-7, sustain ms].
using ChartNote = std::vector<double>;

struct SectionData {
  std::vector<ChartNote> sectionNotes;
  int lengthInSteps = 0;
  int typeOfSection = 0;
  bool mustHitSection = false;
  // Kept as written: a fractional tempo differs from its integer part.
  double bpm = 0;
  bool changeBPM = false;
  bool altAnim = false;
  // Fields no reader knows, written back unchanged.
  Dynamic extra = Dynamic::object();
  // The field order and the fields of the file it was read from.
  RecordLayout layout;

  // Missing fields read as false or 0; a value of the wrong kind reads the same way.
  static SectionData fromJson(const Dynamic& json);
  Dynamic toJson() const;

 private:
  Dynamic knownFields() const;
};

class Section {
 public:
  static int COPYCAT;

  explicit Section(int lengthInSteps = 16);

  std::vector<ChartNote> sectionNotes;
  int lengthInSteps;
  int typeOfSection = 0;
  bool mustHitSection = true;
};
