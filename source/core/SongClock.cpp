#include "core/SongClock.h"

#include <cmath>

#include "core/Conductor.h"

int SongClock::stepAt(double songPosition, Reach reach) {
  BpmChangeEvent last{0, 0, 0};
  for (const auto& event : Conductor::bpmChangeMap) {
    const bool reached = reach == Reach::AtOrAfter ? songPosition >= event.songTime : songPosition > event.songTime;
    if (reached) last = event;
  }
  return last.stepTime + static_cast<int>(std::floor((songPosition - last.songTime) / Conductor::stepCrochet));
}

int SongClock::beatOf(int step) { return static_cast<int>(std::floor(step / 4.0)); }

double SongClock::followMusic(double songPosition, double musicPosition) {
  if (!std::isfinite(musicPosition)) return songPosition;
  return songPosition + (musicPosition - songPosition) * 0.1;
}
