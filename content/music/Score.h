#pragma once
// The composed song: sections, chords and the sung note sequence that both the voices and
// the charts are made from.
#include <vector>

#include "music/SongPlan.h"

enum class Singer { Opponent, OpponentAlt, Player };

// Difficulty bits: a note is charted in every difficulty whose bit it carries.
constexpr int kEasy = 1, kNormal = 2, kHard = 4;

struct SungNote {
  double beat = 0;   // start, in beats from the song's start
  double beats = 0;  // sung length
  int midi = 60;
  int direction = 0;  // arrow 0-3
  bool sustain = false;
  Singer singer = Singer::Opponent;
  int difficulties = kEasy | kNormal | kHard;
};

struct SectionInfo {
  bool mustHit = false;  // camera on the player; the player's notes are lanes 0-3
  bool altAnim = false;
  bool changeBpm = false;
  int bpm = 120;
  int chordDegree = 0;  // scale degree of the section's chord
};

// Section tempos to milliseconds: every section is four beats at its own tempo.
class TempoMap {
 public:
  explicit TempoMap(const std::vector<SectionInfo>& sections);
  double ms(double beat) const;
  double totalBeats() const { return static_cast<double>(starts_.size() - 1) * 4; }

 private:
  std::vector<double> starts_;  // ms at each section start, plus the end
  std::vector<int> bpms_;
};

struct Score {
  SongPlan plan;
  std::vector<SectionInfo> sections;
  std::vector<SungNote> notes;  // sorted by beat
  std::vector<int> scale;       // semitone offsets of the seven degrees

  TempoMap tempo() const { return TempoMap(sections); }
  int degreeToMidi(int degree, int octaveBase) const;
};

Score compose(const SongPlan& plan);
