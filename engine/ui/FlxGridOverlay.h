#pragma once
// Checkerboard images, as used behind editors.
#include <memory>

#include "engine/addons/FlxColor.h"

class FlxSprite;

class FlxGridOverlay {
 public:
  static constexpr FlxColor kColor1 = 0xFFE7E6E6;
  static constexpr FlxColor kColor2 = 0xFFD9D5D5;

  // A sprite of width x height filled with cells of cellWidth x cellHeight in two
  // alternating colours; with `alternate` every row starts on the other colour.
  static std::shared_ptr<FlxSprite> create(int cellWidth, int cellHeight, int width, int height,
                                           bool alternate = true, FlxColor color1 = kColor1,
                                           FlxColor color2 = kColor2);
};
