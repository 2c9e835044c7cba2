#pragma once
// Holds the song clock at a given time for one judgement, so ratings, the accuracy
// curve, the default-window score and script calls all read that time; restores it after.
#include "core/Conductor.h"

class SongClockAt {
 public:
  explicit SongClockAt(double time) : saved_(Conductor::songPosition) { Conductor::songPosition = time; }
  ~SongClockAt() { Conductor::songPosition = saved_; }
  SongClockAt(const SongClockAt&) = delete;
  SongClockAt& operator=(const SongClockAt&) = delete;

 private:
  double saved_;
};
