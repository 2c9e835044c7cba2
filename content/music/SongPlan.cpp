/*
 * Holds the fixed table of songs, from which audio, charts and text lists are generated.
 * makePlans() builds the common fields row by row through plan(), then sets the rarer ones by song
 * name; songPlans() does this once and hands out the shared result.
 */
#include "music/SongPlan.h"

#include <cctype>

// Changes letter case alone, so "Velvet-Night" becomes "velvet-night" with its hyphen. The
// unsigned char cast matters because tolower is undefined for other negative values.
std::string SongPlan::folder() const {
  std::string lower = song;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

namespace {

// Week, bpm, root and sections are all plain ints, so swapped arguments in a row would still
// compile.
SongPlan plan(std::string song, int week, int bpm, int root, bool minor, int sections, double speed,
              std::string p1, std::string p2, Groove groove, uint64_t seed) {
  SongPlan p;
  p.song = std::move(song);
  p.week = week;
  p.bpm = bpm;
  p.root = root;
  p.minor = minor;
  p.sections = sections;
  p.speed = speed;
  p.player1 = std::move(p1);
  p.player2 = std::move(p2);
  p.groove = groove;
  p.seed = seed;
  return p;
}

std::vector<SongPlan> makePlans() {
  // Three sections of each count go to the intro and outro: 36 leaves 33, which compose() splits
  // into eight blocks of four and one closing section. Each row has its own seed, and changing it
  // recomposes that song.
  std::vector<SongPlan> plans = {
      plan("Tutorial", 0, 100, 60, false, 20, 1.0, "bf", "gf", Groove::Pop, 11),
      plan("Refamiliarize", 0, 120, 57, true, 36, 1.3, "bf", "vireel", Groove::Dance, 12),
      plan("Approaching", 0, 130, 62, true, 36, 1.5, "bf", "vireel", Groove::Rock, 13),
      plan("Until", 0, 145, 59, true, 40, 1.8, "bf", "vireel", Groove::Dance, 14),
      plan("Hopbeat", 1, 150, 60, false, 38, 1.1, "bf", "dad", Groove::Pop, 21),
      plan("Fresh", 1, 120, 55, false, 32, 1.2, "bf", "dad", Groove::Rock, 22),
      plan("Duelnight", 1, 180, 58, true, 48, 1.6, "bf", "dad", Groove::Rock, 23),
      plan("Gravewalk", 2, 150, 56, true, 40, 1.4, "bf", "spooky", Groove::HalfTime, 31),
      plan("South", 2, 165, 61, true, 44, 1.7, "bf", "spooky", Groove::Rock, 32),
      plan("Monster", 2, 95, 53, true, 28, 1.6, "bf", "monster", Groove::HalfTime, 33),
      plan("Vex", 3, 100, 57, false, 28, 1.3, "bf", "vex", Groove::Pop, 41),
      plan("Metro", 3, 175, 60, true, 66, 1.8, "bf", "vex", Groove::Dance, 42),
      plan("Ricochet", 3, 160, 62, false, 52, 2.0, "bf", "vex", Groove::Rock, 43),
      plan("Velvet-Night", 4, 110, 58, true, 30, 1.4, "bf-car", "mom-car", Groove::Dance, 51),
      plan("High", 4, 125, 61, false, 34, 1.7, "bf-car", "mom-car", Groove::Dance, 52),
      plan("Overdrive", 4, 178, 56, true, 54, 2.1, "bf-car", "mom-car", Groove::Dance, 53),
      plan("Cocoa", 5, 140, 60, false, 46, 1.3, "bf-christmas", "parents-christmas", Groove::Pop, 61),
      plan("Eggnog", 5, 150, 57, false, 58, 1.6, "bf-christmas", "parents-christmas", Groove::Rock, 62),
      plan("Frost-Hollow", 5, 160, 55, true, 44, 1.9, "bf-christmas", "monster-christmas", Groove::HalfTime, 63),
      plan("Kohai", 6, 150, 60, false, 40, 1.3, "bf-pixel", "kohai", Groove::Chip, 71),
      plan("Roses", 6, 120, 58, true, 32, 1.5, "bf-pixel", "kohai-angry", Groove::Chip, 72),
      plan("Thorns", 6, 190, 55, true, 52, 2.0, "bf-pixel", "spirit", Groove::Chip, 73),
  };
  for (SongPlan& p : plans) {
    // These matches are exact, so renaming a song in the table without renaming it here silently
    // drops its settings.
    if (p.song == "Tutorial") p.needsVoices = false;
    if (p.song == "Ricochet") {
      // Counted from zero with the intro included, so this is the first section of a four-section
      // block and the tempo does not jump mid-phrase.
      p.changeSection = 25;
      p.changeBpm = 190;
    }
    if (p.song == "Cocoa" || p.song == "Eggnog") p.altAnim = true;
  }
  return plans;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold references to the
// plans.
const std::vector<SongPlan>& songPlans() {
  static const std::vector<SongPlan> plans = makePlans();
  return plans;
}
