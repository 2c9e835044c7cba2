#pragma once
// Every draw the engine sends to SDL goes through these wrappers, so a benchmark can
// count what a frame asks of the renderer: calls, the area they cover (clipped to the
// target) and the time spent inside them. Counting is off unless a benchmark turns it on.
#include <SDL.h>

namespace RenderStats {

struct Totals {
  long calls = 0;         // copies and fills; clears, target switches and presents are only timed
  double fillPixels = 0;  // destination area of the copies and fills, each clipped to its target
  double seconds = 0;     // wall time inside the renderer's calls
};

void setEnabled(bool on);
bool enabled();
const Totals& totals();
void reset();

int copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst);
int copyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
           const SDL_FPoint* centre, SDL_RendererFlip flip);
// A null rectangle fills the whole target (inside the clip).
int fillRect(SDL_Renderer* renderer, const SDL_FRect* rect);
int clear(SDL_Renderer* renderer);
int setTarget(SDL_Renderer* renderer, SDL_Texture* texture);
void present(SDL_Renderer* renderer);

}  // namespace RenderStats
