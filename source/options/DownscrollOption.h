/*
 * Ties the downscroll save key to a toggle row whose label names the current scroll direction.
 */
#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

class DownscrollOption : public ToggleOption {
 public:
  explicit DownscrollOption(std::string description) : ToggleOption(std::move(description), SaveData::downscroll) {}
  std::string updateDisplay() const override { return isOn() ? "Downscroll" : "Upscroll"; }
};
