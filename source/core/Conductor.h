#pragma once
// The process-wide song clock: tempo, derived durations, position, tempo map and hit window.
#include <vector>

#include "core/BpmChangeEvent.h"

struct SongData;

class Conductor {
 public:
  static int bpm;
  static double crochet;      // ms per beat
  static double stepCrochet;  // ms per step
  static double songPosition;
  static double lastSongPos;
  static double offset;
  static int safeFrames;
  static double safeZoneOffset;  // ms
  static double timeScale;
  static std::vector<BpmChangeEvent> bpmChangeMap;

  // A tempo of 0 or less is ignored: it would make every later time infinite.
  static void changeBPM(int newBpm);
  // From the save field "frames".
  static void recalculateTimings();
  // The hit window of `frames` safe frames, whatever the save holds (a replay's own).
  static void useSafeFrames(int frames);
  // Tempo changes of 0 or less are skipped; a start tempo of 0 or less raises ChartError.
  static void mapBPMChanges(const SongData& song);
};
