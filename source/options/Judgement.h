#pragma once
// The hit window in frames (1 to 20); its read-out lists the rating thresholds it gives.
#include "options/Option.h"

class Judgement : public Option {
 public:
  static constexpr int minFrames = 1;
  static constexpr int maxFrames = 20;

  explicit Judgement(std::string description) : Option(std::move(description)) { acceptValues = true; }
  bool press() override { return true; }
  std::string updateDisplay() const override { return "Safe Frames"; }
  bool left() override { return step(-1); }
  bool right() override { return step(1); }

  // "Current Safe Frames: ..." for the timings of this moment.
  std::string readout() const;

 private:
  bool step(int delta);
};
