#pragma once
// The ranges of what a song's script sets, for its setters, its tweens and the globals the
// play screen reads back alike: far wider than any chart moves, turns or zooms a piece, and
// narrow enough that nothing a script sets reaches the renderer as a number its integers
// cannot hold or a piece larger than a few screens.
#include <optional>
#include <string>

class FlxSprite;

class ModchartRanges {
 public:
  static constexpr double kMaxOffset = 100000;  // pixels from the origin, either way
  static constexpr double kMaxTurn = 1000000;   // degrees, either way
  static constexpr double kMaxZoom = 10;
  static constexpr double kMaxSeconds = 3600;   // a tween's time, either way
  static constexpr double kMaxSide = 2048;      // pixels, either side of a resized piece

  // The value to give the property ("x", "y", "angle", "zoom", "alpha", or "time" for a
  // tween's length), or nothing when it is outside the property's range: the setter then
  // leaves the property as it is, and the tween is not started. Alpha is kept within 0 and
  // 1 instead, as the engine keeps it. NaN and the infinities are outside every range.
  static std::optional<double> accepted(const std::string& property, double value);
  // A global the play screen reads back for the property: out of range it reads as a
  // missing one, 0.
  static double readBack(const std::string& property, double value) { return accepted(property, value).value_or(0); }

  // The width that setGraphicSize is given when the sprite is resized to its hit box width
  // times `scale`, cut to whole pixels; nothing when the width is below 1 (which the engine
  // ignores) or either side of the drawn piece would pass kMaxSide (the height follows the
  // width).
  static std::optional<double> width(const FlxSprite& sprite, double scale);
};
