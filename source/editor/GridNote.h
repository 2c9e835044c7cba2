#pragma once
// A note drawn on the editor's grid. It shows the direction of lane mod 4 and remembers
// the entry it was made from, with its full lane (the grid column).
#include "stage/Note.h"

class GridNote : public Note {
 public:
  GridNote(double entryTime, int entryLane, double entrySustain)
      : Note(entryTime, ((entryLane % 4) + 4) % 4), time(entryTime), lane(entryLane) {
    sustainLength = entrySustain;
  }

  double time;  // the entry's own time (a note sprite cannot hold a negative one)
  int lane;     // 0-7
};
