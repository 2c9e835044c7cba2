#include "engine/graphics/ClippedCopy.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/graphics/RenderStats.h"

namespace {

struct Point {
  double x, y;
};

struct Box {
  double x0, y0, x1, y1;
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool holds(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
  static Box around(std::initializer_list<Point> points) {
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Point& p : points) {
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
    return b;
  }
  bool finite() const { return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1); }
};

// Turning by `degrees` clockwise (y grows downward) about a pivot, and back.
class Turn {
 public:
  Turn(double degrees, Point pivot) : pivot_(pivot) {
    if (degrees != 0) {
      const double radians = degrees * M_PI / 180.0;
      cos_ = std::cos(radians);
      sin_ = std::sin(radians);
    }
  }
  Point forward(Point q) const {
    const double dx = q.x - pivot_.x, dy = q.y - pivot_.y;
    return {pivot_.x + dx * cos_ - dy * sin_, pivot_.y + dx * sin_ + dy * cos_};
  }
  Point back(Point q) const {
    const double dx = q.x - pivot_.x, dy = q.y - pivot_.y;
    return {pivot_.x + dx * cos_ + dy * sin_, pivot_.y - dx * sin_ + dy * cos_};
  }

 private:
  Point pivot_;
  double cos_ = 1, sin_ = 0;
};

bool finite(const ClippedCopy::Piece& p) {
  for (double v : {p.x, p.y, p.w, p.h, p.angle, p.centreX, p.centreY})
    if (!std::isfinite(v)) return false;
  return true;
}

// A copy of the whole texels [i0, i1) x [j0, j1) of the piece (counted from its top left
// on the target, before flipping), turned about its own middle to where the piece puts it.
ClippedCopy::Copy texelCopy(const ClippedCopy::Piece& p, const Turn& turn, double i0, double j0, double i1,
                            double j1) {
  const double texelW = p.w / p.src.w, texelH = p.h / p.src.h;
  const double w = (i1 - i0) * texelW, h = (j1 - j0) * texelH;
  const Point middle = turn.forward({p.x + (i0 + i1) / 2 * texelW, p.y + (j0 + j1) / 2 * texelH});
  const int columns = static_cast<int>(i1 - i0), rows = static_cast<int>(j1 - j0);
  const int first = static_cast<int>(p.flipX ? p.src.w - i1 : i0), top = static_cast<int>(p.flipY ? p.src.h - j1 : j0);
  return {{p.src.x + first, p.src.y + top, columns, rows},
          {static_cast<float>(middle.x - w / 2), static_cast<float>(middle.y - h / 2), static_cast<float>(w),
           static_cast<float>(h)},
          {static_cast<float>(w / 2), static_cast<float>(h / 2)}};
}

ClippedCopy::Plan whole(const ClippedCopy::Piece& p, const Turn& turn, const Box& near) {
  ClippedCopy::Plan plan;
  plan.kind = ClippedCopy::Kind::Whole;
  const Box box{p.x, p.y, p.x + p.w, p.y + p.h};
  const Point pivot{p.x + p.centreX, p.y + p.centreY};
  if (near.holds(box) && near.holds(Box::around({pivot}))) {
    plan.copies.push_back(
        {p.src,
         {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w), static_cast<float>(p.h)},
         {static_cast<float>(p.centreX), static_cast<float>(p.centreY)}});
  } else {
    // Turned about a far pivot into view: the same image, turned about its own middle.
    plan.copies.push_back(texelCopy(p, turn, 0, 0, p.src.w, p.src.h));
  }
  return plan;
}

// A copy that only a single texel's colour shows: the part `shown` of it, stretched.
ClippedCopy::Copy partOfTexel(const ClippedCopy::Piece& p, const Turn& turn, double i, double j, const Box& shown) {
  ClippedCopy::Copy copy = texelCopy(p, turn, i, j, i + 1, j + 1);
  const double w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
  const Point middle = turn.forward({(shown.x0 + shown.x1) / 2, (shown.y0 + shown.y1) / 2});
  copy.dst = {static_cast<float>(middle.x - w / 2), static_cast<float>(middle.y - h / 2), static_cast<float>(w),
              static_cast<float>(h)};
  copy.centre = {static_cast<float>(w / 2), static_cast<float>(h / 2)};
  return copy;
}

// At most this many texels are drawn each on its own, where single texels reach past the view.
constexpr double kMostBigTexels = 256;

ClippedCopy::Plan cut(const ClippedCopy::Piece& p, const Turn& turn, const Box& view) {
  // A little past the view, so filtering at its edges reads the same neighbours.
  constexpr double kMargin = 2;
  const Box grown{view.x0 - kMargin, view.y0 - kMargin, view.x1 + kMargin, view.y1 + kMargin};
  const Box back = Box::around({turn.back({grown.x0, grown.y0}), turn.back({grown.x1, grown.y0}),
                                turn.back({grown.x1, grown.y1}), turn.back({grown.x0, grown.y1})});
  const Box kept{std::max(back.x0, p.x), std::max(back.y0, p.y), std::min(back.x1, p.x + p.w),
                 std::min(back.y1, p.y + p.h)};
  ClippedCopy::Plan plan;
  if (!kept.finite() || kept.x1 <= kept.x0 || kept.y1 <= kept.y0) return plan;
  // The kept part grown to whole texels, as copies take them.
  const double texelW = p.w / p.src.w, texelH = p.h / p.src.h;
  const double i0 = std::clamp(std::floor((kept.x0 - p.x) / texelW), 0.0, double(p.src.w));
  const double i1 = std::clamp(std::ceil((kept.x1 - p.x) / texelW), 0.0, double(p.src.w));
  const double j0 = std::clamp(std::floor((kept.y0 - p.y) / texelH), 0.0, double(p.src.h));
  const double j1 = std::clamp(std::ceil((kept.y1 - p.y) / texelH), 0.0, double(p.src.h));
  if (i1 <= i0 || j1 <= j0) return plan;
  // Turned, the kept part lies within the view's width and height of it; whole texels may
  // reach further, and then each texel that shows is drawn as just the part that shows.
  const double reach = (view.x1 - view.x0) + (view.y1 - view.y0);
  const double grownW = (i1 - i0) * texelW - (kept.x1 - kept.x0), grownH = (j1 - j0) * texelH - (kept.y1 - kept.y0);
  if (grownW <= reach && grownH <= reach) {
    plan.copies.push_back(texelCopy(p, turn, i0, j0, i1, j1));
  } else {
    if ((i1 - i0) * (j1 - j0) > kMostBigTexels) return plan;
    for (double i = i0; i < i1; ++i)
      for (double j = j0; j < j1; ++j) {
        const Box shown{std::max(p.x + i * texelW, kept.x0), std::max(p.y + j * texelH, kept.y0),
                        std::min(p.x + (i + 1) * texelW, kept.x1), std::min(p.y + (j + 1) * texelH, kept.y1)};
        if (shown.x1 > shown.x0 && shown.y1 > shown.y0) plan.copies.push_back(partOfTexel(p, turn, i, j, shown));
      }
  }
  // Rounding far from the origin could still leave a copy astray: then the piece is not drawn.
  const Box around{view.x0 - 2 * reach, view.y0 - 2 * reach, view.x1 + 2 * reach, view.y1 + 2 * reach};
  for (const ClippedCopy::Copy& c : plan.copies) {
    const Box at{c.dst.x, c.dst.y, double(c.dst.x) + c.dst.w, double(c.dst.y) + c.dst.h};
    if (!at.finite() || !around.holds(at)) return {};
  }
  plan.kind = ClippedCopy::Kind::Cut;
  return plan;
}

}  // namespace

ClippedCopy::Plan ClippedCopy::plan(const Piece& p, const SDL_Rect& viewRect) {
  if (!finite(p) || p.w <= 0 || p.h <= 0 || p.src.w <= 0 || p.src.h <= 0 || viewRect.w <= 0 || viewRect.h <= 0)
    return {};
  const double angle = std::fmod(p.angle, 360.0);
  const Turn turn(angle, {p.x + p.centreX, p.y + p.centreY});
  const Box image = Box::around({turn.forward({p.x, p.y}), turn.forward({p.x + p.w, p.y}),
                                 turn.forward({p.x + p.w, p.y + p.h}), turn.forward({p.x, p.y + p.h})});
  const Box view{double(viewRect.x), double(viewRect.y), double(viewRect.x) + viewRect.w,
                 double(viewRect.y) + viewRect.h};
  if (!image.finite() || !image.meets(view)) return {};
  // Within a view's size of the view, a copy costs at most a few full-screen ones.
  const Box near{view.x0 - viewRect.w, view.y0 - viewRect.h, view.x1 + viewRect.w, view.y1 + viewRect.h};
  Plan plan = near.holds(image) ? whole(p, turn, near) : cut(p, turn, view);
  plan.angle = angle;
  return plan;
}

SDL_Rect ClippedCopy::viewOf(SDL_Renderer* renderer) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_Rect view{0, 0, viewport.w, viewport.h};
  if (!SDL_RenderIsClipEnabled(renderer)) return view;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer, &clip);
  SDL_Rect inside{};
  return SDL_IntersectRect(&view, &clip, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
}

int ClippedCopy::draw(SDL_Renderer* renderer, SDL_Texture* texture, const Piece& piece) {
  const Plan plan = ClippedCopy::plan(piece, viewOf(renderer));
  const auto flip =
      static_cast<SDL_RendererFlip>((piece.flipX ? SDL_FLIP_HORIZONTAL : 0) | (piece.flipY ? SDL_FLIP_VERTICAL : 0));
  int result = 0;
  for (const Copy& c : plan.copies)
    result = std::min(result, RenderStats::copyEx(renderer, texture, &c.src, &c.dst, plan.angle, &c.centre, flip));
  return result;
}
