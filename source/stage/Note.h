#pragma once
// One chart arrow on the play screen: a head, or one piece of a sustained note's tail.
#include <string>

#include "engine/display/FlxSprite.h"

class Note : public FlxSprite {
 public:
  static constexpr double swagWidth = 160 * 0.7;
  static constexpr int PURP_NOTE = 0;
  static constexpr int BLUE_NOTE = 1;
  static constexpr int GREEN_NOTE = 2;
  static constexpr int RED_NOTE = 3;

  // prevNote: the note made just before, in any lane; null means the note itself.
  Note(double strumTime, int noteData, Note* prevNote = nullptr, bool sustainNote = false);

  // The speed the note pass scrolls at: the session's scroll speed setting (a playback's
  // is its record's) unless it is 1, else the chart's speed, rounded to two decimals.
  static double scrollSpeedInUse();

  // Whether a press at song time `time` reaches the note: from `zone` ms after it to half
  // a zone before it.
  bool inHitWindowAt(double time, double zone) const {
    return strumTime > time - zone && strumTime < time + 0.5 * zone;
  }

  double strumTime = 0;
  bool mustPress = false;
  int noteData = 0;
  bool canBeHit = false;
  bool tooLate = false;
  bool wasGoodHit = false;
  Note* prevNote = nullptr;
  bool modifiedByLua = false;
  double sustainLength = 0;
  bool isSustainNote = false;
  double noteScore = 1;
  std::string rating = "shit";

  void update(double elapsed) override;

 private:
  void loadSheet();
  void joinTail();
};
