/*
 * Wraps SDL's drawing calls and passes their results on, adding time, call count and covered
 * pixels to one shared set of sums while measuring is on. Each wrapper makes a Timed before its
 * SDL call, and the destructor adds the elapsed time once the call has returned.
 */
#include "engine/graphics/RenderStats.h"

#include <algorithm>
#include <chrono>

namespace RenderStats {
namespace {

bool on = false;
Totals sums;

using SteadyClock = std::chrono::steady_clock;

// The part of a rectangle that lands on the current target, inside its clip.
double coveredArea(SDL_Renderer* renderer, const SDL_FRect* rect) {
  int w = 0, h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else SDL_GetRendererOutputSize(renderer, &w, &h);
  double x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    x0 = std::max(x0, double(clip.x));
    y0 = std::max(y0, double(clip.y));
    x1 = std::min(x1, double(clip.x + clip.w));
    y1 = std::min(y1, double(clip.y + clip.h));
  }
  // A null rectangle stands for the whole target, so only the clip narrows it.
  if (rect) {
    x0 = std::max(x0, double(rect->x));
    y0 = std::max(y0, double(rect->y));
    x1 = std::min(x1, double(rect->x + rect->w));
    y1 = std::min(y1, double(rect->y + rect->h));
  }
  // Each side is held at 0 on its own, or two negative sides would multiply into a positive area.
  // On an unclipped 800 x 600 target, a 200 x 100 rectangle at (700, 0) counts 100 x 100 = 10000.
  return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0);
}

// Times one call; draws (copies and fills) also count as a call and add their area.
class Timed {
 public:
  struct NotCounted {};
  static constexpr NotCounted kNotCounted{};
  Timed(SDL_Renderer* renderer, const SDL_FRect* covers) {
    if (!on) return;
    ++sums.calls;
    sums.fillPixels += coveredArea(renderer, covers);
    // Started last, so that working out the area is not timed.
    start_ = SteadyClock::now();
  }
  Timed(SDL_Renderer*, NotCounted) {
    if (on) start_ = SteadyClock::now();
  }
  ~Timed() {
    if (on) sums.seconds += std::chrono::duration<double>(SteadyClock::now() - start_).count();
  }

 private:
  SteadyClock::time_point start_;
};

}  // namespace

void setEnabled(bool enable) { on = enable; }
bool enabled() { return on; }
// A live reference: copy it before reset() if the figures are still needed.
const Totals& totals() { return sums; }
void reset() { sums = Totals{}; }

int copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst) {
  Timed t(renderer, dst);
  return SDL_RenderCopyF(renderer, texture, src, dst);
}

int copyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
           const SDL_FPoint* centre, SDL_RendererFlip flip) {
  // The area is taken from the unturned destination, so for a turned copy it is an estimate.
  Timed t(renderer, dst);
  return SDL_RenderCopyExF(renderer, texture, src, dst, angle, centre, flip);
}

int fillRect(SDL_Renderer* renderer, const SDL_FRect* rect) {
  Timed t(renderer, rect);
  return SDL_RenderFillRectF(renderer, rect);
}

int clear(SDL_Renderer* renderer) {
  Timed t(renderer, Timed::kNotCounted);
  return SDL_RenderClear(renderer);
}

int setTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  Timed t(renderer, Timed::kNotCounted);
  return SDL_SetRenderTarget(renderer, texture);
}

void present(SDL_Renderer* renderer) {
  // SDL may batch copies and fills, so their work can be timed here instead of in the call that
  // queued them.
  Timed t(renderer, Timed::kNotCounted);
  SDL_RenderPresent(renderer);
}

}  // namespace RenderStats
