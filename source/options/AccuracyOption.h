/*
 * Ties the accuracyDisplay save key to a toggle row and words its label from isOn().
 */
#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

class AccuracyOption : public ToggleOption {
 public:
  explicit AccuracyOption(std::string description) : ToggleOption(std::move(description), SaveData::accuracyDisplay) {}
  std::string updateDisplay() const override { return onOff("Accuracy ", isOn()); }
};
