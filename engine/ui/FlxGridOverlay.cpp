#include "engine/ui/FlxGridOverlay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"

std::shared_ptr<FlxSprite> FlxGridOverlay::create(int cellWidth, int cellHeight, int width, int height,
                                                  bool alternate, FlxColor color1, FlxColor color2) {
  cellWidth = std::max(1, cellWidth);
  cellHeight = std::max(1, cellHeight);
  auto graphic = FlxGraphic::fromColor(std::max(1, width), std::max(1, height), color1);
  SDL_Surface* surface = graphic->surface();
  for (int row = 0; row * cellHeight < height; ++row)
    for (int col = 0; col * cellWidth < width; ++col) {
      const bool first = ((alternate ? row : 0) + col) % 2 == 0;
      if (first) continue;
      SDL_Rect cell{col * cellWidth, row * cellHeight, cellWidth, cellHeight};
      SDL_FillRect(surface, &cell, color2);
    }
  graphic->markDirty();
  auto sprite = std::make_shared<FlxSprite>();
  sprite->loadGraphic(graphic);
  return sprite;
}
