/*
 * Paints checkerboards into images, either as one sprite or as a column of sprites. create() fills
 * the whole image with color1 and then paints only the color2 cells over it. createInPieces()
 * calls it for one full-height piece, whose image is reused, and for a shorter remainder at the
 * bottom.
 */
#include "engine/ui/FlxGridOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Error.h"
#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"

std::shared_ptr<FlxSprite> FlxGridOverlay::create(int cellWidth, int cellHeight, int width, int height,
                                                  bool alternate, FlxColor color1, FlxColor color2) {
  cellWidth = std::max(1, cellWidth);
  cellHeight = std::max(1, cellHeight);
  width = std::max(1, width);
  height = std::max(1, height);
  auto graphic = FlxGraphic::fromColor(width, height, color1);
  if (!graphic)
    throw EngineError("Cannot make a grid image of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels: " + SDL_GetError());
  SDL_Surface* surface = graphic->surface();
  // Counts round up so that a partial cell at the edge is painted too: height 50 with cells of 20
  // gives 3 rows, and SDL clips the last one to the surface.
  for (int row = 0; row < (height + cellHeight - 1) / cellHeight; ++row)
    for (int col = 0; col < (width + cellWidth - 1) / cellWidth; ++col) {
      // Without alternate the row is ignored, which gives vertical stripes instead of a
      // checkerboard.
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

std::shared_ptr<FlxSpriteGroup> FlxGridOverlay::createInPieces(int cellWidth, int cellHeight, int width, int height,
                                                               int maxPieceHeight, bool alternate, FlxColor color1,
                                                               FlxColor color2) {
  cellWidth = std::max(1, cellWidth);
  cellHeight = std::max(1, cellHeight);
  height = std::max(1, height);
  const int pair = 2 * cellHeight;
  // Rounded down to whole row pairs so each piece starts on the same colour: cells of 20 and a
  // limit of 2048 give 2040. The minimum of one pair keeps the loop below advancing.
  const int pieceHeight = std::max(pair, maxPieceHeight / pair * pair);
  auto pieces = std::make_shared<FlxSpriteGroup>();
  std::shared_ptr<FlxSprite> full;
  // A long long can't overflow when the last addition passes a height close to the int limit.
  for (long long top = 0; top < height; top += pieceHeight) {
    std::shared_ptr<FlxSprite> piece;
    if (height - top >= pieceHeight) {
      if (!full) full = create(cellWidth, cellHeight, width, pieceHeight, alternate, color1, color2);
      piece = std::make_shared<FlxSprite>();
      piece->loadGraphic(full->graphic());
    } else {
      piece = create(cellWidth, cellHeight, width, static_cast<int>(height - top), alternate, color1, color2);
    }
    piece->y = static_cast<double>(top);
    pieces->add(piece);
  }
  return pieces;
}
