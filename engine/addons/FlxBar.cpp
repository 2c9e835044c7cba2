/*
 * Turns a clamped value into a filled length in pixels and paints it into the sprite's own
 * surface. Setters change only the state; repaint compares the new length with the last one
 * painted and skips the work when they are equal. Whatever changes the look at an unchanged length
 * must therefore reset paintedLength_ to -1. Both update and draw go through repaint.
 */
#include "engine/addons/FlxBar.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/FlxGraphic.h"

namespace {

void fill(SDL_Surface* surface, int x, int y, int w, int h, FlxColor color) {
  if (w <= 0 || h <= 0) return;
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(surface, &rect, color);  // ARGB8888: the pixel value is the colour itself
}

}  // namespace

FlxBar::FlxBar(double x, double y, FlxBarFillDirection direction, int width, int height, Getter value,
               double min, double max)
    : FlxSprite(x, y),
      direction_(direction),
      barWidth_(std::max(1, width)),
      barHeight_(std::max(1, height)),
      getter_(std::move(value)) {
  setRange(min, max);
  if (getter_) setValue(getter_());
  // Comes last because it creates the surface and paints it from the value and range set above.
  createFilledBar(emptyColor_, filledColor_);
}

FlxBar& FlxBar::createFilledBar(FlxColor empty, FlxColor filled, bool showBorder, FlxColor borderColor) {
  emptyColor_ = empty;
  filledColor_ = filled;
  border_ = showBorder;
  borderColor_ = borderColor;
  makeGraphic(barWidth_, barHeight_, empty);
  // The graphic has just been made anew, so the length painted earlier says nothing about its
  // pixels.
  paintedLength_ = -1;
  repaint();
  return *this;
}

void FlxBar::setRange(double min, double max) {
  // An empty or reversed range would divide by zero or paint backwards.
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Clamps the current value again, as it may lie outside the new range.
  setValue(value_);
}

void FlxBar::setValue(double value) {
  // std::clamp would let NaN through, since every comparison with it is false.
  if (std::isnan(value)) value = min_;
  value_ = std::clamp(value, min_, max_);
}

double FlxBar::percent() const {
  const double range = max_ - min_;
  // With min equal to max there is no range to divide by, and the bar counts as empty.
  return range > 0 ? (value_ - min_) / range * 100 : 0;
}

void FlxBar::setPercent(double percent) { setValue(min_ + (max_ - min_) * percent / 100); }

void FlxBar::setFillDirection(FlxBarFillDirection direction) {
  direction_ = direction;
  paintedLength_ = -1;
}

bool FlxBar::horizontal() const {
  switch (direction_) {
    case FlxBarFillDirection::LEFT_TO_RIGHT:
    case FlxBarFillDirection::RIGHT_TO_LEFT:
    case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
    case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
      return true;
    default:
      return false;
  }
}

// Rounds down to whole divisions first, then to pixels. With 10 divisions and a width of 50, 37
// percent gives floor(3.7) = 3 steps, so 15 pixels.
int FlxBar::filledLength() const {
  const int full = horizontal() ? barWidth_ : barHeight_;
  const int divisions = std::max(1, numDivisions);
  const double steps = std::floor(percent() / 100 * divisions);
  // A range too wide for doubles gives no finite share: nothing filled then.
  const double length = std::round(steps * full / divisions);
  return std::isfinite(length) ? static_cast<int>(std::clamp(length, 0.0, double(full))) : 0;
}

void FlxBar::repaint() {
  auto graph = graphic();
  if (!graph || !graph->surface()) return;
  const int n = filledLength();
  if (n == paintedLength_) return;
  paintedLength_ = n;
  SDL_Surface* s = graph->surface();
  const int w = barWidth_, h = barHeight_;
  // The whole bar is cleared first, so a shrinking fill leaves no old pixels behind.
  fill(s, 0, 0, w, h, emptyColor_);
  switch (direction_) {
    case FlxBarFillDirection::LEFT_TO_RIGHT: fill(s, 0, 0, n, h, filledColor_); break;
    case FlxBarFillDirection::RIGHT_TO_LEFT: fill(s, w - n, 0, n, h, filledColor_); break;
    case FlxBarFillDirection::TOP_TO_BOTTOM: fill(s, 0, 0, w, n, filledColor_); break;
    case FlxBarFillDirection::BOTTOM_TO_TOP: fill(s, 0, h - n, w, n, filledColor_); break;
    case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT: fill(s, (w - n) / 2, 0, n, h, filledColor_); break;
    case FlxBarFillDirection::VERTICAL_INSIDE_OUT: fill(s, 0, (h - n) / 2, w, n, filledColor_); break;
    case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
      fill(s, 0, 0, n / 2, h, filledColor_);
      // The second half takes the odd pixel: with n = 5 and w = 100, two pixels are filled at the
      // left and three from x = 97.
      fill(s, w - (n - n / 2), 0, n - n / 2, h, filledColor_);
      break;
    case FlxBarFillDirection::VERTICAL_OUTSIDE_IN:
      fill(s, 0, 0, w, n / 2, filledColor_);
      fill(s, 0, h - (n - n / 2), w, n - n / 2, filledColor_);
      break;
  }
  // Painted last, over the fill, so the border covers the outermost pixels of the bar and does not
  // enlarge it.
  if (border_) {
    fill(s, 0, 0, w, 1, borderColor_);
    fill(s, 0, h - 1, w, 1, borderColor_);
    fill(s, 0, 0, 1, h, borderColor_);
    fill(s, w - 1, 0, 1, h, borderColor_);
  }
  graph->markDirty();
}

void FlxBar::update(double elapsed) {
  if (getter_) setValue(getter_());
  repaint();
  FlxSprite::update(elapsed);
}

void FlxBar::draw() {
  repaint();  // a value set after the update still shows this frame
  FlxSprite::draw();
}
