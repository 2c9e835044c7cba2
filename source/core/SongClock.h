#pragma once
// The step and beat the song clock stands at, shared by the screen and overlay bases.

class SongClock {
 public:
  // Screens count a tempo event as reached at its time; overlays only after it.
  enum class Reach { AtOrAfter, After };

  // The last reached event of Conductor::bpmChangeMap, plus whole steps since it, held
  // within the int range.
  static int stepAt(double songPosition, Reach reach);
  // floor(step / 4): steps -1 to -4 are beat -1.
  static int beatOf(int step);

  // The song clock moves on by each frame's time; this then pulls it a tenth of the way
  // to the music's position, so a stalled frame or the frame the music started in fades
  // out within a few frames instead of lasting until a resync.
  static double followMusic(double songPosition, double musicPosition);
};
