/*
 * Maps grid rows to times within a section and back, and walks the chart's sections to find where
 * one starts and which tempo it has.
 */
#include "editor/EditorGrid.h"

#include <cmath>

#include "core/Song.h"

double EditorGrid::getStrumTime(double y, double gridTop, double gridHeight, double stepCrochet) {
  return remap(y, gridTop, gridTop + gridHeight, 0, 16 * stepCrochet);
}

double EditorGrid::getYfromStrum(double time, double gridTop, double gridHeight, double stepCrochet) {
  return remap(time, 0, 16 * stepCrochet, gridTop, gridTop + gridHeight);
}

double EditorGrid::positionInSection(double time, double sectionStart, double stepCrochet, int lengthInSteps) {
  const double span = stepCrochet * lengthInSteps;
  // A zero span would make fmod return NaN, so the plain offset is returned. With 16 steps of 125
  // ms, 2300 ms after the start gives 300.
  if (span == 0) return time - sectionStart;
  return std::fmod(time - sectionStart, span);
}

double EditorGrid::sectionStartTime(const SongData& song, int index) {
  int tempo = static_cast<int>(song.bpm);
  double position = 0;
  for (int i = 0; i < index && i < static_cast<int>(song.notes.size()); ++i) {
    const auto& section = song.notes[i];
    // Tempos are cut to whole numbers: 120.9 counts as 120, adding 2000 ms per section, and a
    // change to 0.5 becomes 0 and is ignored.
    if (section.changeBPM && static_cast<int>(section.bpm) > 0) tempo = static_cast<int>(section.bpm);
    if (tempo > 0) position += 4 * 60000.0 / tempo;
  }
  return position;
}

int EditorGrid::sectionTempo(const SongData& song, int index) {
  const auto& sections = song.notes;
  if (index >= 0 && index < static_cast<int>(sections.size()) && sections[index].changeBPM && sections[index].bpm > 0)
    return static_cast<int>(sections[index].bpm);
  int tempo = static_cast<int>(song.bpm);
  for (int i = 0; i < index && i < static_cast<int>(sections.size()); ++i)
    if (sections[i].changeBPM) tempo = static_cast<int>(sections[i].bpm);
  return tempo;
}
