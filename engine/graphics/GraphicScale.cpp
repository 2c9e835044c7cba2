/*
 * Resizes by averaging, for each target pixel, the block of source pixels that maps onto it. The
 * source is only read, and the finished surface passes to a new graphic that owns it.
 */
#include "engine/graphics/GraphicScale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/graphics/FlxGraphic.h"

std::shared_ptr<FlxGraphic> GraphicScale::smooth(const FlxGraphic& source, int width, int height) {
  if (width <= 0 || height <= 0 || !source.surface()) return nullptr;
  SDL_Surface* from = source.surface();
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!to) return nullptr;
  SDL_LockSurface(from);
  const double sx = static_cast<double>(from->w) / width, sy = static_cast<double>(from->h) / height;
  for (int y = 0; y < height; ++y) {
    const int y0 = std::min(static_cast<int>(y * sy), from->h - 1);
    // At least one row is read, even when enlarging: from 2 rows to 4 the step is 0.5, so target
    // rows 0 and 1 both read source row 0.
    const int y1 = std::clamp(static_cast<int>((y + 1) * sy), y0 + 1, from->h);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < width; ++x) {
      const int x0 = std::min(static_cast<int>(x * sx), from->w - 1);
      const int x1 = std::clamp(static_cast<int>((x + 1) * sx), x0 + 1, from->w);
      // 64 bits, since one target pixel may cover a whole large image.
      uint64_t a = 0, r = 0, g = 0, b = 0, count = 0;
      for (int v = y0; v < y1; ++v) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + v * from->pitch);
        for (int u = x0; u < x1; ++u) {
          const uint32_t p = row[u];
          const uint32_t alpha = p >> 24;
          a += alpha;
          // Opaque red beside transparent black sums to r 65025 and a 255: the result is full red
          // at alpha 127, not a darkened red.
          r += ((p >> 16) & 0xFF) * alpha;
          g += ((p >> 8) & 0xFF) * alpha;
          b += (p & 0xFF) * alpha;
          ++count;
        }
      }
      const uint32_t outA = static_cast<uint32_t>(a / count);
      uint32_t outR = 0, outG = 0, outB = 0;
      // A fully transparent block has no weight to divide by, so its colour stays 0.
      if (a > 0) {
        outR = static_cast<uint32_t>(r / a);
        outG = static_cast<uint32_t>(g / a);
        outB = static_cast<uint32_t>(b / a);
      }
      out[x] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }
  }
  SDL_UnlockSurface(from);
  return FlxGraphic::fromSurface(to);
}
