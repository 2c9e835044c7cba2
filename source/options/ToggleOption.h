#pragma once
// An item that flips one save flag on ACCEPT (a missing flag reads false and becomes true).
#include <string>

#include "options/Option.h"

class ToggleOption : public Option {
 public:
  bool press() override;

 protected:
  ToggleOption(std::string description, const char* key) : Option(std::move(description)), key_(key) {}
  bool isOn() const;
  // Runs after the flag flipped, with its new value.
  virtual void applyEffect(bool) {}
  // prefix + "on" / "off".
  static std::string onOff(const std::string& prefix, bool on) { return prefix + (on ? "on" : "off"); }

 private:
  const char* key_;
};
