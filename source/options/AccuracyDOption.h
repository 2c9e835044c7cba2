#pragma once
// Chooses how accuracy is counted: 0 weighs each rating, 1 uses the timing curve.
#include "options/Option.h"

class AccuracyDOption : public Option {
 public:
  explicit AccuracyDOption(std::string description) : Option(std::move(description)) {}
  bool press() override;
  std::string updateDisplay() const override;
};
