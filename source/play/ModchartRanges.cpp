/*
 * Holds script numbers to a range chosen by property name, and checks that a resized sprite stays
 * within the side limit. An empty result tells the caller to leave things alone.
 */
#include "play/ModchartRanges.h"

#include <algorithm>
#include <cmath>

#include "engine/display/FlxSprite.h"

std::optional<double> ModchartRanges::accepted(const std::string& property, double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double limit = 0, low = 0;
  if (property == "x" || property == "y") {
    limit = kMaxOffset, low = -limit;
  } else if (property == "angle") {
    limit = kMaxTurn, low = -limit;
  } else if (property == "time") {
    limit = kMaxSeconds, low = -limit;
  } else if (property == "zoom") {
    limit = kMaxZoom;
  } else if (property == "alpha") {
    return std::clamp(value, 0.0, 1.0);
  } else {
    return std::nullopt;
  }
  // Both ends are accepted. Zoom keeps low at 0, so -0.5 is refused and 10 passes.
  if (value < low || value > limit) return std::nullopt;
  return value;
}

std::optional<double> ModchartRanges::width(const FlxSprite& sprite, double scale) {
  const double wanted = std::trunc(sprite.width * scale);
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(wanted >= 1 && wanted <= kMaxSide)) return std::nullopt;
  if (sprite.frameWidth > 0 && wanted * sprite.frameHeight / sprite.frameWidth > kMaxSide) return std::nullopt;
  return wanted;
}
