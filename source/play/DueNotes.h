#pragma once
// What has come due for the player's notes by a song time, in the order a session meets
// it whatever its frames: a held sustain piece at the first moment a hold reaches its hit
// window, a note that scrolled out at the moment it crossed out of view. Earlier first; at
// one moment a hold before a miss, then the notes' order in their group.
#include <functional>
#include <memory>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "play/ReplayHolds.h"
#include "stage/Note.h"

struct DueNote {
  double time = 0;
  bool held = false;  // a sustain piece reached by a hold; else a note gone by
  std::shared_ptr<Note> note;
};

class DueNotes {
 public:
  // When a note leaves the screen, by song time.
  using Crossing = std::function<double(const Note&)>;

  // Holds count at or before `time`, crossings strictly before it. A piece that is both
  // held and gone is listed twice: whichever comes first settles it.
  static std::vector<DueNote> until(FlxTypedGroup<Note>& notes, const ReplayHolds& holds, double safeZone,
                                    double time, const Crossing& crossing);
};
