/*
 * Packs colours as 0xAARRGGBB in one integer, with named constants and helpers that split and join
 * the channels.
 */
#pragma once
// 32-bit ARGB colours.
#include <cstdint>

using FlxColor = uint32_t;

namespace FlxColors {
// Alpha is zero here; the other constants are fully opaque.
constexpr FlxColor TRANSPARENT = 0x00000000;
constexpr FlxColor WHITE = 0xFFFFFFFF;
constexpr FlxColor BLACK = 0xFF000000;
constexpr FlxColor GRAY = 0xFF808080;
constexpr FlxColor RED = 0xFFFF0000;
constexpr FlxColor GREEN = 0xFF008000;
constexpr FlxColor LIME = 0xFF00FF00;
constexpr FlxColor BLUE = 0xFF0000FF;
constexpr FlxColor YELLOW = 0xFFFFFF00;
constexpr FlxColor CYAN = 0xFF00FFFF;
constexpr FlxColor MAGENTA = 0xFFFF00FF;
constexpr FlxColor PURPLE = 0xFF800080;
constexpr FlxColor ORANGE = 0xFFFFA500;
constexpr FlxColor PINK = 0xFFFFC0CB;

constexpr uint8_t alpha(FlxColor c) { return (c >> 24) & 0xFF; }
constexpr uint8_t red(FlxColor c) { return (c >> 16) & 0xFF; }
constexpr uint8_t green(FlxColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blue(FlxColor c) { return c & 0xFF; }
constexpr FlxColor fromRGB(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  // Each channel is widened before its shift, as a promoted int would overflow at 24 bits.
  // fromRGB(255, 165, 0) gives 0xFFFFA500, the same as ORANGE.
  return (FlxColor(a) << 24) | (FlxColor(r) << 16) | (FlxColor(g) << 8) | FlxColor(b);
}
}  // namespace FlxColors
