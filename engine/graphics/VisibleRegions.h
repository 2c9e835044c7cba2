#pragma once
// Where an image has pixels that are not fully transparent, kept at a coarse grain so a
// frame can be drawn as a few rectangles that skip its empty parts. Sprite sheets and
// stage layers are mostly air: drawing only the covered parts saves most of the fill.
#include <SDL.h>

#include <cstdint>
#include <vector>

class VisibleRegions {
 public:
  static constexpr int kTile = 8;
  static constexpr size_t kMaxPieces = 16;  // aimed for, not promised

  // Scans an ARGB8888 surface once.
  explicit VisibleRegions(const SDL_Surface* surface);

  // Rectangles, inside `frame` and in sheet pixels, that together cover every visible
  // pixel of it once; empty when the frame is fully transparent. Rows of tiles are cut
  // where a tile is empty, trimmed, and stacked while stacking costs little extra area.
  std::vector<SDL_Rect> cover(const SDL_Rect& frame) const;
  // The largest rectangle of whole tiles inside `frame` whose every pixel is fully
  // opaque, in sheet pixels; empty (w == 0) when there is none. Whatever this hides
  // behind it need not be drawn.
  SDL_Rect opaqueCore(const SDL_Rect& frame) const;

 private:
  struct TileBounds {
    uint8_t x0 = kTile, y0 = kTile, x1 = 0, y1 = 0;  // empty when x0 >= x1
    bool empty() const { return x0 >= x1; }
  };
  std::vector<SDL_Rect> bandRuns(const SDL_Rect& frame, int tileRow) const;

  int width_, height_, columns_, rows_;
  std::vector<TileBounds> tiles_;
  std::vector<uint8_t> opaquePixels_;  // per tile; kTile * kTile when all are opaque
};
