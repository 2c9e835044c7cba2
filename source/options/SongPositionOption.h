/*
 * Flips the songPosition flag through the inherited press() and supplies just the label, "Song
 * Position on" or "off".
 */
#pragma once
#include "core/SaveData.h"
#include "options/ToggleOption.h"

class SongPositionOption : public ToggleOption {
 public:
  explicit SongPositionOption(std::string description) : ToggleOption(std::move(description), SaveData::songPosition) {}
  std::string updateDisplay() const override { return onOff("Song Position ", isOn()); }
};
