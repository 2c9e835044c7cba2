#pragma once
// Checkerboard images, as used behind editors.
#include <memory>

#include "engine/addons/FlxColor.h"
#include "engine/group/FlxSpriteGroup.h"

class FlxSprite;

class FlxGridOverlay {
 public:
  static constexpr FlxColor kColor1 = 0xFFE7E6E6;
  static constexpr FlxColor kColor2 = 0xFFD9D5D5;
  // Taller than this, a grid is drawn in pieces: about every renderer holds a texture of it.
  static constexpr int kMaxPieceHeight = 2048;

  // A sprite of width x height filled with cells of cellWidth x cellHeight in two
  // alternating colours; with `alternate` every row starts on the other colour. Throws
  // EngineError when the image cannot be made.
  static std::shared_ptr<FlxSprite> create(int cellWidth, int cellHeight, int width, int height,
                                           bool alternate = true, FlxColor color1 = kColor1,
                                           FlxColor color2 = kColor2);
  // The same checkerboard as a column of pieces no taller than maxPieceHeight, each
  // starting on a whole pair of rows so that they join seamlessly; the full pieces share
  // one image. Throws EngineError when an image cannot be made.
  static std::shared_ptr<FlxSpriteGroup> createInPieces(int cellWidth, int cellHeight, int width, int height,
                                                        int maxPieceHeight = kMaxPieceHeight, bool alternate = true,
                                                        FlxColor color1 = kColor1, FlxColor color2 = kColor2);
};
