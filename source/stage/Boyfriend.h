#pragma once
// The player's character: miss animations return to idle, the death sequence loops.
#include "stage/Character.h"

class Boyfriend : public Character {
 public:
  Boyfriend(double x, double y, const std::string& character = "bf");

  bool stunned = false;

  void update(double elapsed) override;
};
