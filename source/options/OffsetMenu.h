#pragma once
// Starts the tutorial as an offset test; its end suggests an offset and returns to the
// options. The options screen does not list it.
#include "options/Option.h"

class OffsetMenu : public Option {
 public:
  static constexpr const char* song = "Tutorial";
  static constexpr int difficulty = 1;

  OffsetMenu() = default;
  bool press() override;
  std::string updateDisplay() const override { return "Time your offset"; }
};
