/*
 * Gives the menu an item with a fixed label whose only action is press().
 */
#pragma once
// Opens the replay browser.
#include "options/Option.h"

class ReplayOption : public Option {
 public:
  explicit ReplayOption(std::string description) : Option(std::move(description)) {}
  bool press() override;
  std::string updateDisplay() const override { return "Load replays"; }
};
