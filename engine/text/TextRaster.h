#pragma once
// Draws laid-out lines of text, with an optional outline or drop shadow, into a new
// ARGB surface that is exactly as large as the text and its border.
#include <string>

#include "engine/addons/FlxColor.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

enum class FlxTextAlign { LEFT, CENTER, RIGHT, JUSTIFY };
enum class FlxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

struct TextStyle {
  std::string font;  // path or family
  int size = 8;
  FlxColor color = 0xFFFFFFFF;  // the alpha byte is ignored: the sprite's alpha fades text
  FlxTextAlign align = FlxTextAlign::LEFT;
  FlxTextBorderStyle border = FlxTextBorderStyle::NONE;
  FlxColor borderColor = 0;
  int borderSize = 1;
  int fieldWidth = 0;  // 0: as wide as the longest line, no wrapping
};

namespace TextRaster {
// Null when no font can be opened.
SDL_Surface* render(const std::string& text, const TextStyle& style);
// Straight-alpha "over" of src onto dst at (x, y), src alpha scaled by opacity (0..255).
void composite(SDL_Surface* dst, SDL_Surface* src, int x, int y, int opacity = 255);
}  // namespace TextRaster
