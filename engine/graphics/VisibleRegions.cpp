/*
 * Scans an image once into per-tile pixel bounds and opaque counts, then answers frame queries
 * from those tiles without touching the surface again. A cover query clips the frame, turns each
 * row of tiles into horizontal runs, and merges runs downward into larger rectangles, allowing
 * more waste when too many come out. The opaque query uses only the counts and looks for the
 * largest block of full tiles. Both queries are const and work in sheet pixels.
 */
#include "engine/graphics/VisibleRegions.h"

#include <algorithm>

// Tile counts round up so a partial tile at the right or bottom edge still gets an entry: a width
// of 20 gives (20 + 7) / 8 = 3 columns.
VisibleRegions::VisibleRegions(const SDL_Surface* surface)
    : width_(surface->w),
      height_(surface->h),
      columns_((surface->w + kTile - 1) / kTile),
      rows_((surface->h + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(columns_) * rows_),
      opaquePixels_(tiles_.size()) {
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    // Steps by pitch, in bytes, because surface rows may be padded beyond width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * surface->pitch);
    TileBounds* tileRow = &tiles_[static_cast<size_t>(y / kTile) * columns_];
    const auto ty = static_cast<uint8_t>(y % kTile);
    for (int x = 0; x < width_; ++x) {
      const uint32_t alpha = row[x] >> 24;
      if (alpha == 0) continue;
      if (alpha == 0xFF) ++opaquePixels_[static_cast<size_t>(y / kTile) * columns_ + x / kTile];
      TileBounds& t = tileRow[x / kTile];
      const auto tx = static_cast<uint8_t>(x % kTile);
      t.x0 = std::min(t.x0, tx);
      // The upper bounds are exclusive, hence the + 1: a single pixel at tx = 3 gives x0 = 3, x1 =
      // 4, while an untouched tile keeps x0 = 8, x1 = 0 and reads as empty.
      t.x1 = std::max<uint8_t>(t.x1, tx + 1);
      t.y0 = std::min(t.y0, ty);
      t.y1 = std::max<uint8_t>(t.y1, ty + 1);
    }
  }
}

// The visible runs of one row of tiles inside the frame: tiles with pixels, split where a
// whole tile is empty, each trimmed to its pixels and clipped to the frame.
std::vector<SDL_Rect> VisibleRegions::bandRuns(const SDL_Rect& frame, int tileRow) const {
  std::vector<SDL_Rect> runs;
  // The last column is inclusive, so the frame must have a positive width; cover() ensures that.
  const int firstColumn = frame.x / kTile, lastColumn = (frame.x + frame.w - 1) / kTile;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool open = false;
  // Tiles are looked up whole, so a run can reach past the frame. Clipping may leave nothing, and
  // such a run is dropped.
  auto close = [&] {
    x0 = std::max(x0, frame.x);
    y0 = std::max(y0, frame.y);
    x1 = std::min(x1, frame.x + frame.w);
    y1 = std::min(y1, frame.y + frame.h);
    if (x1 > x0 && y1 > y0) runs.push_back({x0, y0, x1 - x0, y1 - y0});
    open = false;
  };
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const TileBounds& t = tiles_[static_cast<size_t>(tileRow) * columns_ + c];
    if (t.empty()) {
      if (open) close();
      continue;
    }
    const int tx0 = c * kTile + t.x0, tx1 = c * kTile + t.x1;
    const int ty0 = tileRow * kTile + t.y0, ty1 = tileRow * kTile + t.y1;
    if (!open) {
      x0 = tx0, x1 = tx1, y0 = ty0, y1 = ty1;
      open = true;
    } else {
      // Columns go left to right, so the newest tile always holds the right edge; only the
      // vertical bounds need min and max.
      x1 = tx1;
      y0 = std::min(y0, ty0);
      y1 = std::max(y1, ty1);
    }
  }
  if (open) close();
  return runs;
}

namespace {

long areaOf(const SDL_Rect& r) { return long(r.w) * r.h; }

// A rectangle still growing downward. continued means it already took a run from the current band,
// so a second run there cannot join it.
struct OpenPiece {
  SDL_Rect box;
  long ownArea;  // the visible runs it was built from
  bool continued;
};

// Rectangles built from the runs of each band: a run extends the piece above it while
// the grown box wastes little on air and touches no other piece.
std::vector<SDL_Rect> joinRuns(const std::vector<std::vector<SDL_Rect>>& bands, int wasteDivisor, int tile) {
  std::vector<SDL_Rect> closed;
  std::vector<OpenPiece> open, started;
  // Keeps the pieces disjoint, so no pixel is drawn twice, which would show on translucent pixels.
  // self is the piece being grown and is left out.
  auto overlapsOthers = [&](const SDL_Rect& box, const OpenPiece* self) {
    for (const auto& c : closed)
      if (SDL_HasIntersection(&box, &c)) return true;
    for (const auto* pieces : {&open, &started})
      for (const auto& o : *pieces)
        if (&o != self && SDL_HasIntersection(&box, &o.box)) return true;
    return false;
  };
  for (const auto& runs : bands) {
    for (auto& o : open) o.continued = false;
    started.clear();
    for (const SDL_Rect& run : runs) {
      OpenPiece* above = nullptr;
      // Takes the first piece not yet continued that shares some columns with the run.
      for (auto& o : open)
        if (!o.continued && run.x < o.box.x + o.box.w && o.box.x < run.x + run.w) {
          above = &o;
          break;
        }
      if (above) {
        SDL_Rect joined;
        SDL_UnionRect(&above->box, &run, &joined);
        // ownArea excludes air taken in earlier, so waste counts all the air in the joined box. A
        // 16x8 piece over an 8x8 run joins to 16x16: 256 - 128 - 64 = 64. That exceeds 256 / 8 =
        // 32 but is within 16 * 8 = 128, so it is cheap.
        const long waste = areaOf(joined) - above->ownArea - areaOf(run);
        const bool cheap = waste <= areaOf(joined) / wasteDivisor || waste <= long(joined.w) * tile;
        // Runs later in this band are not pieces yet, so overlapsOthers() cannot see them; they
        // are checked here.
        bool coversAnotherRun = false;
        for (const SDL_Rect& other : runs)
          if (&other != &run && SDL_HasIntersection(&joined, &other)) coversAnotherRun = true;
        if (cheap && !coversAnotherRun && !overlapsOthers(joined, above)) {
          above->box = joined;
          above->ownArea += areaOf(run);
          above->continued = true;
          continue;
        }
      }
      started.push_back({run, areaOf(run), true});
    }
    // A piece that took no run from this band is finished, since growing it later would span the
    // gap.
    for (auto it = open.begin(); it != open.end();) {
      if (it->continued) {
        ++it;
      } else {
        closed.push_back(it->box);
        it = open.erase(it);
      }
    }
    open.insert(open.end(), started.begin(), started.end());
  }
  for (const auto& o : open) closed.push_back(o.box);
  return closed;
}

}  // namespace

std::vector<SDL_Rect> VisibleRegions::cover(const SDL_Rect& requested) const {
  SDL_Rect frame = requested;
  frame.x = std::max(frame.x, 0);
  frame.y = std::max(frame.y, 0);
  // The right edge comes from the requested x, not the clamped one: x = -4, w = 20 ends at 16,
  // giving a width of 16 rather than 20.
  frame.w = std::min(requested.x + requested.w, width_) - frame.x;
  frame.h = std::min(requested.y + requested.h, height_) - frame.y;
  if (frame.w <= 0 || frame.h <= 0) return {};
  std::vector<std::vector<SDL_Rect>> bands;
  // A band without runs is kept as an empty entry, which makes joinRuns() close the pieces above
  // it.
  for (int r = frame.y / kTile; r <= (frame.y + frame.h - 1) / kTile; ++r) bands.push_back(bandRuns(frame, r));
  // Every piece is a copy of its own: past a handful, spend some air to save calls.
  std::vector<SDL_Rect> pieces;
  // With a divisor of 1 any waste passes and only the overlap checks stop a join. That last result
  // is returned even if it exceeds kMaxPieces.
  for (int wasteDivisor : {8, 3, 1}) {
    pieces = joinRuns(bands, wasteDivisor, kTile);
    if (pieces.size() <= kMaxPieces) break;
  }
  return pieces;
}

SDL_Rect VisibleRegions::opaqueCore(const SDL_Rect& frame) const {
  // Whole tiles inside the frame, then the largest rectangle under the running column
  // heights of each row (the usual histogram stack).
  const int c0 = std::max(0, (frame.x + kTile - 1) / kTile), c1 = std::min(columns_, (frame.x + frame.w) / kTile);
  // The start rounds up and the end rounds down: y = 3, h = 20 leaves only tile row 1, pixels 8 to
  // 15.
  const int r0 = std::max(0, (frame.y + kTile - 1) / kTile), r1 = std::min(rows_, (frame.y + frame.h) / kTile);
  SDL_Rect best{0, 0, 0, 0};
  if (c1 <= c0 || r1 <= r0) return best;
  std::vector<int> heights(static_cast<size_t>(c1 - c0) + 1, 0);  // a zero sentinel closes every row
  long bestArea = 0;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      // A tile cut off by the sheet's edge has fewer than 64 pixels, so it never counts as full.
      const bool full = opaquePixels_[static_cast<size_t>(r) * columns_ + c] == kTile * kTile;
      int& h = heights[static_cast<size_t>(c - c0)];
      h = full ? h + 1 : 0;
    }
    std::vector<int> stack;
    for (int i = 0; i < static_cast<int>(heights.size()); ++i) {
      // The stack holds columns of increasing height. A column is popped once a height no greater
      // arrives, as its rectangle cannot extend further right. Heights 2, 3, 1 give areas 3, then
      // 2 * 2 = 4, then 3 * 1 = 3, so 4 wins.
      while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= heights[static_cast<size_t>(i)]) {
        const int h = heights[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(i - left) * h;
        if (h > 0 && area > bestArea) {
          bestArea = area;
          // Row r is the bottom of the rectangle, so its top lies h - 1 rows higher.
          best = {(c0 + left) * kTile, (r - h + 1) * kTile, (i - left) * kTile, h * kTile};
        }
      }
      stack.push_back(i);
    }
  }
  return best;
}
