/*
 * Holds the shared timing values and derives them from a tempo, a frame count or a chart.
 * mapBPMChanges only replaces the tempo map: the current bpm and step length change through
 * changeBPM alone.
 */
#include "core/Conductor.h"

#include <climits>
#include <cmath>

#include "core/SaveData.h"
#include "core/Song.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"

namespace {
// The window at 10 frames: rating thresholds scale against it.
constexpr double kBaseSafeZone = 166;
constexpr int kDefaultSafeFrames = 10;

std::string mapText(const std::vector<BpmChangeEvent>& map) {
  std::string text = "[";
  for (size_t i = 0; i < map.size(); ++i) text += (i ? "," : "") + map[i].toString();
  return text + "]";
}
}  // namespace

int Conductor::bpm = 100;
double Conductor::crochet = 60.0 / 100 * 1000;
// These initializers read the ones above them, so the order of definition matters here and for
// timeScale.
double Conductor::stepCrochet = crochet / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
int Conductor::safeFrames = 10;
double Conductor::safeZoneOffset = std::floor(10 / 60.0 * 1000);
double Conductor::timeScale = safeZoneOffset / kBaseSafeZone;
std::vector<BpmChangeEvent> Conductor::bpmChangeMap;

void Conductor::changeBPM(int newBpm) {
  if (newBpm <= 0) return;
  bpm = newBpm;
  // At 100 bpm a beat lasts 600 ms and a step, a quarter of it, 150 ms.
  crochet = 60.0 / newBpm * 1000;
  stepCrochet = crochet / 4;
}

void Conductor::recalculateTimings() {
  useSafeFrames(dyn::toIntInRange(FlxG::save.get(SaveData::frames)).value_or(kDefaultSafeFrames));
}

void Conductor::useSafeFrames(int frames) {
  safeFrames = frames;
  // 10 frames give floor(166.67) = 166 ms and a timeScale of 1; 20 frames give 333 ms and about 2.
  safeZoneOffset = std::floor(safeFrames / 60.0 * 1000);
  timeScale = safeZoneOffset / kBaseSafeZone;
}

void Conductor::mapBPMChanges(const SongData& song) {
  int tempo = dyn::intPart(song.bpm).value_or(0);
  if (tempo <= 0)
    throw ChartError("Chart \"" + song.song + "\" has no usable tempo (bpm " + fmt::number(song.bpm) + ")");
  // Filled locally, so a ChartError halfway leaves the previous bpmChangeMap in place.
  std::vector<BpmChangeEvent> map;
  long long totalSteps = 0;
  double totalPos = 0;
  for (const auto& section : song.notes) {
    const auto sectionTempo = dyn::intPart(section.bpm);
    if (!sectionTempo)
      throw ChartError("Chart \"" + song.song + "\" has a section tempo out of range (" + fmt::number(section.bpm) + ")");
    if (section.changeBPM && section.bpm != tempo && *sectionTempo > 0) {
      tempo = *sectionTempo;
      // Stamped before this section's steps are added, so the change sits at the section's start.
      map.push_back({static_cast<int>(totalSteps), totalPos, tempo});
    }
    const int steps = section.lengthInSteps;
    totalSteps += steps;
    // Checked after each section, which keeps the int cast above in range for the next one.
    if (totalSteps > INT_MAX || totalSteps < INT_MIN)
      throw ChartError("Chart \"" + song.song + "\" is longer than a song can be (" + std::to_string(totalSteps) + " steps)");
    // Uses the tempo just taken over: 16 steps at 120 bpm add 500 * 0.25 * 16 = 2000 ms.
    totalPos += ((60.0 / tempo) * 1000) * 0.25 * steps;
  }
  bpmChangeMap = std::move(map);
  ZV_TRACE("new BPM map BUDDY " + mapText(bpmChangeMap));
}
