#pragma once
// Chooses between the two keyboard layouts and rebinds player one's keys at once.
#include "core/SaveData.h"
#include "options/ToggleOption.h"

class Controls;

class DFJKOption : public ToggleOption {
 public:
  explicit DFJKOption(Controls& controls) : ToggleOption("", SaveData::dfjk), controls(controls) {}
  std::string updateDisplay() const override { return isOn() ? "DFJK" : "WASD"; }

  Controls& controls;

 protected:
  void applyEffect(bool on) override;
};
