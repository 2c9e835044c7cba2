#pragma once
// The settings beside the key times that decide a session's result: the note offsets
// and the scroll that takes a note off the screen. A session's record carries them; what
// a record lacks (an older file, a value out of range) is the player's own setting.
// Values are as a replay file gives them back, so a session and its playback build the
// same note times.
#include "core/ReplayData.h"

class JudgingInputs {
 public:
  // Null: the player's settings alone.
  explicit JudgingInputs(const ReplayData* record) : record_(record) {}

  double offset() const;         // the save's global offset, ms
  double songOffset() const;     // the song's offset marker, ms
  double scrollSetting() const;  // the saved scroll speed; 1 is the chart's own
  bool downscroll() const;

  // Puts the settings in force into `record`: a live session's, at its set-up.
  void writeTo(ReplayData& record) const;

 private:
  const ReplayData* record_;
};
