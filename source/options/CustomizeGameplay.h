#pragma once
// Opens the screen for placing the rating display.
#include "options/Option.h"

class CustomizeGameplay : public Option {
 public:
  explicit CustomizeGameplay(std::string description) : Option(std::move(description)) {}
  bool press() override;
  std::string updateDisplay() const override { return "Customize Gameplay"; }
};
