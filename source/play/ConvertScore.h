#pragma once
// The points a timing error would earn with the default hit window, whatever the
// player's safe frames: the score kept beside the real one.

class ConvertScore {
 public:
  // noteDiff: |note time - song position| in ms.
  static int convertScore(double noteDiff);
};
