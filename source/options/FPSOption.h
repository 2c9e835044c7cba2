#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

// Shows or hides the frames-per-second counter at once.
class FPSOption : public ToggleOption {
 public:
  explicit FPSOption(std::string description) : ToggleOption(std::move(description), SaveData::fps) {}
  std::string updateDisplay() const override { return onOff("FPS Counter ", isOn()); }

 protected:
  void applyEffect(bool on) override;
};
