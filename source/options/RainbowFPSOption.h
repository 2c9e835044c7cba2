#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

// Cycles the counter's colour (the screens do the cycling); switching resets it to white.
class RainbowFPSOption : public ToggleOption {
 public:
  explicit RainbowFPSOption(std::string description)
      : ToggleOption(std::move(description), SaveData::fpsRain) {}
  std::string updateDisplay() const override { return onOff("FPS Rainbow ", isOn()); }

 protected:
  void applyEffect(bool on) override;
};
