/*
 * Changes notes directly in the chart record, without touching the screen or the selection. Notes
 * are matched by exact time and integer lane, and short entries read their missing values as 0.
 * Callers that remember note indices must adjust them after a removal.
 */
#include "editor/ChartEdits.h"

SectionData ChartEdits::newSection(const SongData& song, int lengthInSteps) {
  SectionData section;
  section.lengthInSteps = lengthInSteps;
  section.bpm = song.bpm;
  section.changeBPM = false;
  section.mustHitSection = true;
  section.typeOfSection = 0;
  section.altAnim = false;
  return section;
}

std::vector<size_t> ChartEdits::removeAt(SectionData& section, double at, int column) {
  std::vector<size_t> removed;
  auto& notes = section.sectionNotes;
  size_t shift = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (time(notes[i]) == at && lane(notes[i]) == column) {
      // `shift` turns the present index into the original one. In A, X, B, X the first X goes at
      // 1; the second then stands at 2 and is reported as 3.
      removed.push_back(i + shift);
      notes.erase(notes.begin() + static_cast<long>(i));
      ++shift;
    }
  }
  return removed;
}

long ChartEdits::findLast(const SectionData& section, double at, int column) {
  long found = -1;
  for (size_t i = 0; i < section.sectionNotes.size(); ++i)
    if (time(section.sectionNotes[i]) == at && lane(section.sectionNotes[i]) == column) found = static_cast<long>(i);
  return found;
}

bool ChartEdits::copySection(SongData& song, int current, int distance, double stepCrochet) {
  // Current 5 and distance 2 copy section 3 to 5. Current 2 and distance 4 copy 0 to 4, and a
  // negative distance takes a later section.
  const long target = std::max(current, distance);
  const long source = target - distance;
  const long count = static_cast<long>(song.notes.size());
  if (source == target || source < 0 || target < 0 || source >= count || target >= count) return false;
  // Steps of 100 ms, 16 steps and distance 2 move the notes by 3200 ms.
  const double shift = stepCrochet * (song.notes[target].lengthInSteps * static_cast<double>(distance));
  const std::vector<ChartNote> snapshot = song.notes[source].sectionNotes;
  for (const auto& note : snapshot) {
    ChartNote copy = note;
    if (copy.empty()) continue;
    copy[0] += shift;
    song.notes[target].sectionNotes.push_back(std::move(copy));
  }
  return true;
}

void ChartEdits::swapSides(SectionData& section) {
  for (auto& note : section.sectionNotes) {
    if (note.size() < 2) continue;
    // Lane 1 becomes 5 and lane 6 becomes 2; a fraction in the lane is dropped.
    note[1] = (lane(note) + 4) % 8;
  }
}

void ChartEdits::setSustain(ChartNote& note, double value) {
  // Missing time or lane values are filled with 0 so that index 2 exists.
  if (note.size() < 3) note.resize(3, 0);
  note[2] = value;
}
