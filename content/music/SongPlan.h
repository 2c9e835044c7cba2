#pragma once
// What each song is: the chart record's fixed fields plus the musical choices behind it.
#include <cstdint>
#include <string>
#include <vector>

enum class Groove { Pop, Rock, HalfTime, Chip, Dance };

struct SongPlan {
  std::string song;  // the chart's `song`, exact case
  int week = 0;
  int bpm = 120;
  int root = 57;     // tonic as a MIDI note
  bool minor = false;
  int sections = 32;  // of four beats; the first is an intro and the last two an outro
  double speed = 1.0;
  std::string player1 = "bf", player2 = "dad";
  bool needsVoices = true;
  Groove groove = Groove::Pop;
  uint64_t seed = 1;
  int changeSection = -1;  // a section that switches the tempo to changeBpm
  int changeBpm = 0;
  bool altAnim = false;  // alternate opponent sections sing with the "-alt" poses
  bool loop = false;     // menu loops: no intro/outro, no ring-out tail

  std::string folder() const;  // song name in lower case
};

const std::vector<SongPlan>& songPlans();
