/*
 * Ties the npsDisplay save key to a toggle row and words its label from isOn().
 */
#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

class NPSDisplayOption : public ToggleOption {
 public:
  explicit NPSDisplayOption(std::string description) : ToggleOption(std::move(description), SaveData::npsDisplay) {}
  std::string updateDisplay() const override { return onOff("NPS Display ", isOn()); }
};
