#pragma once
// Smooth resampling of an image into a new one of another size.
#include <memory>

class FlxGraphic;

class GraphicScale {
 public:
  // Each target pixel averages the source area it covers (alpha-weighted), so shrinking
  // keeps thin details instead of dropping rows; enlarging repeats pixels.
  static std::shared_ptr<FlxGraphic> smooth(const FlxGraphic& source, int width, int height);
};
