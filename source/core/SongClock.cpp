/*
 * Turns a song position in milliseconds into a step and a beat, and eases the song clock toward
 * the music. The step count depends on Conductor's tempo map and its current step length, so both
 * must be set for the song first.
 */
#include "core/SongClock.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Conductor.h"

int SongClock::stepAt(double songPosition, Reach reach) {
  // Before the first tempo event, steps count from time 0. The last match wins, so the map has to
  // be in time order.
  BpmChangeEvent last{0, 0, 0};
  for (const auto& event : Conductor::bpmChangeMap) {
    const bool reached = reach == Reach::AtOrAfter ? songPosition >= event.songTime : songPosition > event.songTime;
    if (reached) last = event;
  }
  // With an event at 4000 ms on step 32 and steps of 100 ms, position 4250 gives 32 + floor(2.5) =
  // 34.
  const double step = last.stepTime + std::floor((songPosition - last.songTime) / Conductor::stepCrochet);
  // A tempo near the int limit counts more steps than an int holds: the count stops there.
  return static_cast<int>(std::clamp(step, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Dividing by 4.0 matters: integer division would make step -1 beat 0.
int SongClock::beatOf(int step) { return static_cast<int>(std::floor(step / 4.0)); }

double SongClock::followMusic(double songPosition, double musicPosition) {
  // A NaN or infinite music position would otherwise spread into the clock and stay there.
  if (!std::isfinite(musicPosition)) return songPosition;
  return songPosition + (musicPosition - songPosition) * 0.1;
}
