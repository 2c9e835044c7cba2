#pragma once
// The frame-rate cap in steps of 10, kept within the range start-up keeps.
#include "options/Option.h"

class FPSCapOption : public Option {
 public:
  static constexpr int stepSize = 10;

  explicit FPSCapOption(std::string description) : Option(std::move(description)) { acceptValues = true; }
  bool press() override { return false; }
  std::string updateDisplay() const override { return "FPS Cap"; }
  bool left() override { return step(-stepSize); }
  bool right() override { return step(stepSize); }

 private:
  bool step(int delta);
};
