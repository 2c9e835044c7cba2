#pragma once
// The note speed in play, 1 to 10 in steps of 0.1; 1 means the chart's own speed.
#include "options/Option.h"

class ScrollSpeedOption : public Option {
 public:
  explicit ScrollSpeedOption(std::string description) : Option(std::move(description)) { acceptValues = true; }
  bool press() override { return false; }
  std::string updateDisplay() const override { return "Scroll Speed"; }
  bool left() override { return step(-0.1); }
  bool right() override { return step(0.1); }

 private:
  bool step(double delta);
};
