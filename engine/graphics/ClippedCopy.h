#pragma once
// Copies part of a texture onto the current target, cut to what the view can show before
// the renderer sees it. The renderer keeps destinations in ints, and the software one
// scales (and turns) a copy whole before it clips: a huge or far piece overflows the one
// and costs its full size in the other. A copy near the view goes on as it is, so everyday
// pieces look as they always did; one reaching far past it is drawn as just the part of
// its source whose image meets the view, so its cost is bounded by the view's size.
#include <SDL.h>

#include <vector>

class ClippedCopy {
 public:
  // In doubles: positions and sizes may be anything a chart, an atlas or a script makes.
  struct Piece {
    SDL_Rect src;
    double x, y, w, h;        // the destination before turning
    double angle;             // degrees clockwise about (x + centreX, y + centreY)
    double centreX, centreY;
    bool flipX, flipY;
  };
  enum class Kind { Skip, Whole, Cut };
  // One copy as SDL takes it; its angle is the plan's.
  struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint centre;
  };
  struct Plan {
    Kind kind = Kind::Skip;
    double angle = 0;
    std::vector<Copy> copies;  // Whole: one; Cut: the parts that show
  };

  // `view`: the part of the target that can show anything.
  static Plan plan(const Piece& piece, const SDL_Rect& view);
  // The view is the renderer's viewport inside its clip. Returns SDL's result (0 also when
  // nothing was to be drawn).
  static int draw(SDL_Renderer* renderer, SDL_Texture* texture, const Piece& piece);
  static SDL_Rect viewOf(SDL_Renderer* renderer);
};
