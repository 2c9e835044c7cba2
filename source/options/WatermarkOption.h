#pragma once
// Shows what the game uses now (Main::watermarks), which may differ from the save key.
#include "options/Option.h"

class WatermarkOption : public Option {
 public:
  explicit WatermarkOption(std::string description) : Option(std::move(description)) {}
  bool press() override;
  std::string updateDisplay() const override;
};
