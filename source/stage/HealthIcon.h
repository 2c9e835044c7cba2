#pragma once
// A character's portrait from the icon grid: cell 0 of the animation is the normal face, 1 the losing one.
#include <memory>
#include <string>

#include "engine/display/FlxSprite.h"

class HealthIcon : public FlxSprite {
 public:
  explicit HealthIcon(const std::string& character = "bf", bool isPlayer = false);

  std::shared_ptr<FlxSprite> sprTracker;

  // Shows the losing (1) or normal (0) face; a key without a row keeps cell 0.
  void setLosing(bool losing);
  void update(double elapsed) override;
};
