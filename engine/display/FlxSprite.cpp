/*
 * Holds a sheet of frames with scale, flips, tint and alpha, and paints the current frame on the
 * camera being drawn. setFrames is where every sheet change ends up, resetting animations, frame
 * index and hitbox together. When drawing, placementOn gathers pivot, scale, flips and zoom,
 * pieceCorner turns frame pixels into camera positions, and drawOn issues the copies. A frame may
 * be split into pieces that skip transparent areas and areas hidden behind opaque sprites in
 * front; the regions found for this are cached on the frame.
 */
#include "engine/display/FlxSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/ClippedCopy.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/graphics/VisibleRegions.h"

FlxSprite::FlxSprite(double x_, double y_) : FlxObject(x_, y_) {}

FlxSprite::FlxSprite(double x_, double y_, const std::string& graphicId) : FlxObject(x_, y_) {
  loadGraphic(graphicId);
}

// NaN is replaced first because clamp would pass it through: every comparison with NaN is false.
void FlxSprite::setAlpha(double value) { alpha_ = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0); }

void FlxSprite::setColor(FlxColor rgb) { color_ = rgb & 0xFFFFFF; }

FlxSprite& FlxSprite::loadGraphic(const std::string& graphicId, bool animated, int fw, int fh) {
  return loadGraphic(GraphicCache::get(graphicId), animated, fw, fh);
}

FlxSprite& FlxSprite::loadGraphic(std::shared_ptr<FlxGraphic> graphic, bool animated, int fw, int fh) {
  if (!graphic) {
    setFrames(nullptr);
    return *this;
  }
  if (!animated) {
    fw = graphic->width();
    fh = graphic->height();
  } else {
    // A missing cell size falls back to the sheet height on either side, so a 300x150 strip with
    // no sizes given is cut into 150x150 cells.
    if (fw <= 0) fw = graphic->height();
    if (fh <= 0) fh = graphic->height();
  }
  setFrames(FlxTileFrames::fromGraphic(graphic, fw, fh));
  return *this;
}

FlxSprite& FlxSprite::makeGraphic(int w, int h, FlxColor color) {
  // Sizes below 1 are raised to 1, so the graphic has at least one pixel.
  return loadGraphic(FlxGraphic::fromColor(std::max(1, w), std::max(1, h), color));
}

void FlxSprite::setFrames(std::shared_ptr<FlxFramesCollection> frames) {
  // The old animations go together with the old sheet, and the index returns to 0. The hitbox
  // takes the unscaled frame size; a sprite with a scale needs updateHitbox afterwards to match
  // it. A null sheet leaves every size at 0.
  animation.destroyAnimations();
  frames_ = std::move(frames);
  frameIndex_ = 0;
  const FlxFrame* first = currentFrame();
  frameWidth = first ? static_cast<int>(first->sourceSize.x) : 0;
  frameHeight = first ? static_cast<int>(first->sourceSize.y) : 0;
  width = frameWidth;
  height = frameHeight;
  centerOrigin();
}

// Null without a sheet or with an empty one, so callers must check. The index is clamped again on
// each read and cannot run past the list.
const FlxFrame* FlxSprite::currentFrame() const {
  if (!frames_ || frames_->frames.empty()) return nullptr;
  int i = std::clamp(frameIndex_, 0, static_cast<int>(frames_->frames.size()) - 1);
  return &frames_->frames[i];
}

// Updates the frame size but leaves hitbox, offset and origin alone, so frames of differing sizes
// in an animation do not change collisions.
void FlxSprite::setFrameIndex(int index) {
  if (!frames_ || frames_->frames.empty()) return;
  frameIndex_ = std::clamp(index, 0, static_cast<int>(frames_->frames.size()) - 1);
  const FlxFrame& f = frames_->frames[frameIndex_];
  frameWidth = static_cast<int>(f.sourceSize.x);
  frameHeight = static_cast<int>(f.sourceSize.y);
}

void FlxSprite::setGraphicSize(double w, double h) {
  if (w < 1 && h < 1) return;
  if (frameWidth <= 0 || frameHeight <= 0) return;
  double newScaleX = w / frameWidth;
  double newScaleY = h / frameHeight;
  scale.set(newScaleX, newScaleY);
  // The side given as 0 copies the other side's scale. For a 100x50 frame and a request of 200 by
  // 0, the scales start as 2 and 0, then y becomes 2.
  if (w <= 0) scale.x = newScaleY;
  else if (h <= 0) scale.y = newScaleX;
}

void FlxSprite::updateHitbox() {
  width = std::abs(scale.x) * frameWidth;
  height = std::abs(scale.y) * frameHeight;
  // The offset makes the scaled image cover the hitbox. A frame 100 wide at scale 2 gets width 200
  // and offset -50; the pivot is then drawn at x + 50 + 50, and the image reaches 100 to each side
  // of it, from x to x + 200.
  offset.set(-0.5 * (width - frameWidth), -0.5 * (height - frameHeight));
  centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
  offset.x = (frameWidth - width) * 0.5;
  offset.y = (frameHeight - height) * 0.5;
  // Moving the position by the new offset cancels it in the draw transform, so the frame is drawn
  // as if at the old position with no offset.
  if (adjustPosition) {
    x += offset.x;
    y += offset.y;
  }
}

void FlxSprite::centerOrigin() { origin.set(frameWidth * 0.5, frameHeight * 0.5); }

void FlxSprite::update(double elapsed) {
  FlxObject::update(elapsed);
  animation.update(elapsed);
}

// With the sheet released, currentFrame returns null and drawing or measuring the sprite does
// nothing.
void FlxSprite::onDestroy() {
  animation.destroyAnimations();
  frames_.reset();
}

bool FlxSprite::getProperty(const std::string& name, double& out) const {
  if (name == "alpha") out = alpha_;
  else if (name == "scale.x") out = scale.x;
  else if (name == "scale.y") out = scale.y;
  else if (name == "offset.x") out = offset.x;
  else if (name == "offset.y") out = offset.y;
  else return FlxObject::getProperty(name, out);
  return true;
}

bool FlxSprite::setProperty(const std::string& name, double value) {
  // Goes through setAlpha so that tweens and scripts get the same clamping as direct callers.
  if (name == "alpha") setAlpha(value);
  else if (name == "scale.x") scale.x = value;
  else if (name == "scale.y") scale.y = value;
  else if (name == "offset.x") offset.x = value;
  else if (name == "offset.y") offset.y = value;
  else return FlxObject::setProperty(name, value);
  return true;
}

// Paints only for the camera now being drawn, and only if this sprite lists it. Returning at the
// first match means a camera listed twice still gets one copy.
void FlxSprite::draw() {
  FlxCamera* current = FlxG::cameras.drawing;
  if (!current || !FlxG::renderer) return;
  for (auto& camera : drawCameras()) {
    if (camera.get() == current) {
      drawOn(*camera);
      return;
    }
  }
}

namespace {

// The software renderer resamples every copy on its own integer grid, so cutting a frame
// into pieces would move texels at the cuts; there frames are drawn whole.
bool rendererCutsCleanly(SDL_Renderer* renderer) {
  static SDL_Renderer* known = nullptr;
  static bool pieces = false;
  // The answer is kept for the last renderer seen, so the query runs again only when the pointer
  // changes. A failed query counts as not cutting cleanly.
  if (renderer != known) {
    SDL_RendererInfo info{};
    pieces = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    known = renderer;
  }
  return pieces;
}

// The frame's rectangle on its sheet, in whole pixels.
SDL_Rect storedRect(const FlxFrame& frame) {
  return {static_cast<int>(frame.frame.x), static_cast<int>(frame.frame.y), static_cast<int>(frame.frame.width),
          static_cast<int>(frame.frame.height)};
}

// The parts of a frame with visible pixels, relative to its stored rectangle.
const std::vector<FlxRect>* visiblePieces(const FlxFrame& frame, FlxGraphic& graphic) {
  // Null means the pieces are unknown and the frame must be drawn whole; an empty list means
  // nothing in it is visible. The list is worked out once per frame and kept there, relative to
  // the stored rectangle, so every sprite using the frame shares it.
  if (frame.rotated) return nullptr;
  if (!frame.visiblePieces) {
    const VisibleRegions* regions = graphic.visibleRegions();
    if (!regions) return nullptr;
    const SDL_Rect stored = storedRect(frame);
    auto pieces = std::make_shared<std::vector<FlxRect>>();
    for (const SDL_Rect& r : regions->cover(stored))
      pieces->emplace_back(r.x - stored.x, r.y - stored.y, r.w, r.h);
    frame.visiblePieces = std::move(pieces);
  }
  return frame.visiblePieces.get();
}

}  // namespace

// Collects what every piece of this draw has in common. A negative scale becomes a positive size
// plus a flip, and flips cancel in pairs: flipX with scale.x of -1 draws unmirrored.
FlxSprite::Placement FlxSprite::placementOn(const FlxCamera& camera) const {
  const bool animFlipX = animation.curAnim() && animation.curAnim()->flipX;
  const bool animFlipY = animation.curAnim() && animation.curAnim()->flipY;
  const FlxPoint screen = getScreenPosition(&camera);
  return {screen.x - offset.x + origin.x,
          screen.y - offset.y + origin.y,
          std::abs(scale.x),
          std::abs(scale.y),
          (flipX != animFlipX) != (scale.x < 0),
          (flipY != animFlipY) != (scale.y < 0),
          camera.effectiveZoom(),
          camera.width / 2.0,
          camera.height / 2.0};
}

FlxPoint FlxSprite::pieceCorner(const Placement& p, const FlxFrame& frame, double pieceX, double pieceY, double pieceW,
                                 double pieceH) const {
  // Where the piece sits inside the untrimmed frame, after flipping.
  const double inX = frame.offset.x + pieceX, inY = frame.offset.y + pieceY;
  // Mirroring measures from the far edge: in a frame 100 wide, a piece at 10 that is 30 wide lands
  // at 100 - 10 - 30 = 60.
  const double localX = p.fx ? frame.sourceSize.x - inX - pieceW : inX;
  const double localY = p.fy ? frame.sourceSize.y - inY - pieceH : inY;
  return p.zoomed(p.pivotX + p.sx * (localX - origin.x), p.pivotY + p.sy * (localY - origin.y));
}

SDL_FRect FlxSprite::uprightPiece(const Placement& p, const FlxFrame& frame, const FlxCamera& camera, double pieceX,
                                  double pieceY, double pieceW, double pieceH) const {
  const FlxPoint dst = pieceCorner(p, frame, pieceX, pieceY, pieceW, pieceH);
  return {static_cast<float>(dst.x + camera.x), static_cast<float>(dst.y + camera.y),
          static_cast<float>(pieceW * p.sx * p.zoom), static_cast<float>(pieceH * p.sy * p.zoom)};
}

// Gives an area only when every pixel in it surely covers what lies behind. Transparency, a blend
// mode other than normal, any angle, a zero scale or a camera this sprite is not on all give the
// empty rectangle, which hides nothing.
SDL_FRect FlxSprite::opaqueOnScreen(FlxCamera& camera) {
  const SDL_FRect none{0, 0, 0, 0};
  const FlxFrame* frame = currentFrame();
  if (!exists || !visible || !frame || frame->rotated || !frames_->parent || alpha_ < 1 || camera.alpha < 1) return none;
  if (blend != BlendMode::NORMAL || angle != 0 || camera.angle != 0 || scale.x == 0 || scale.y == 0) return none;
  const auto& mine = drawCameras();
  if (std::none_of(mine.begin(), mine.end(), [&](const auto& c) { return c.get() == &camera; })) return none;
  // Found once per frame and stored relative to its rectangle on the sheet, so it holds for any
  // position or scale.
  if (!frame->opaqueCore) {
    const VisibleRegions* regions = frames_->parent->visibleRegions();
    if (!regions) return none;
    const SDL_Rect stored = storedRect(*frame);
    const SDL_Rect core = regions->opaqueCore(stored);
    frame->opaqueCore = FlxRect(core.x - stored.x, core.y - stored.y, core.w, core.h);
  }
  const FlxRect& core = *frame->opaqueCore;
  if (core.width <= 0 || core.height <= 0) return none;
  const Placement placed = placementOn(camera);
  const SDL_FRect out = uprightPiece(placed, *frame, camera, core.x, core.y, core.width, core.height);
  // One texel in from each side, where filtering blends in the neighbours, then whole pixels.
  const double marginX = placed.sx * placed.zoom + 1, marginY = placed.sy * placed.zoom + 1;
  // Rounding goes inward so the area is never overstated. At scale 2 and zoom 1 the margin is 3: a
  // core from 10.4 to 50.4 shrinks to 13.4 and 47.4, then to 14 and 47.
  const double x0 = std::ceil(out.x + marginX), x1 = std::floor(out.x + out.w - marginX);
  const double y0 = std::ceil(out.y + marginY), y1 = std::floor(out.y + out.h - marginY);
  if (x1 <= x0 || y1 <= y0) return none;
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

namespace {

// The texels [first, end) of a run of `count` texels drawn from `start` at `size` each
// (mirrored when flipped) that lie wholly inside [lo, hi).
std::pair<int, int> texelsInside(double start, double size, int count, bool flipped, double lo, double hi) {
  // Written as !(size > 0) so that NaN is refused along with zero and negatives; converting such
  // results to int would be undefined.
  if (!std::isfinite(start) || !std::isfinite(size) || !(size > 0) || !std::isfinite(lo) || !std::isfinite(hi))
    return {0, 0};
  // With start 10, size 2, count 20 and the range 15 to 31, the bounds 2.5 and 10.5 become texels
  // 3 to 10, which cover 16 to 30. The small tolerance keeps a texel that sits on the edge from
  // being lost to rounding.
  const int a = static_cast<int>(std::clamp(std::ceil((lo - start) / size - 1e-9), 0.0, double(count)));
  const int b = static_cast<int>(std::clamp(std::floor((hi - start) / size + 1e-9), 0.0, double(count)));
  if (b <= a) return {0, 0};
  // On screen the run is mirrored, so the range is counted from the other end: 3 to 10 of 20
  // becomes 10 to 17.
  if (flipped) return {count - b, count - a};
  return {a, b};
}

}  // namespace

// Pieces (in frame pixels) with what the rectangles on screen hide left out, each piece
// cut into at most four around a hidden block of whole texels.
std::vector<FlxRect> FlxSprite::leaveOutHidden(std::vector<FlxRect> pieces, const std::vector<SDL_FRect>& hidden,
                                               const Placement& placed, const FlxFrame& frame,
                                               const FlxCamera& camera) const {
  // Each hidden rectangle cuts what the earlier ones left, so overlapping ones need no special
  // handling.
  for (const SDL_FRect& h : hidden) {
    std::vector<FlxRect> kept;
    for (const FlxRect& piece : pieces) {
      const SDL_FRect out = uprightPiece(placed, frame, camera, piece.x, piece.y, piece.width, piece.height);
      const int w = static_cast<int>(piece.width), ht = static_cast<int>(piece.height);
      const auto [i0, i1] = texelsInside(out.x, out.w / w, w, placed.fx, h.x, h.x + h.w);
      const auto [k0, k1] = texelsInside(out.y, out.h / ht, ht, placed.fy, h.y, h.y + h.h);
      // No whole texel is hidden in one direction, so the piece stays uncut.
      if (i1 <= i0 || k1 <= k0) {
        kept.push_back(piece);
        continue;
      }
      // Strips above and below take the full width; those left and right fill only the rows
      // between, so nothing is drawn twice. Hiding columns 2 to 5 and rows 3 to 6 of a 10x10 piece
      // leaves 10x3, 10x4, 2x3 and 5x3, which is 91 of 100 texels.
      const FlxRect parts[] = {{piece.x, piece.y, piece.width, double(k0)},
                               {piece.x, piece.y + k1, piece.width, piece.height - k1},
                               {piece.x, piece.y + k0, double(i0), double(k1 - k0)},
                               {piece.x + i1, piece.y + k0, piece.width - i1, double(k1 - k0)}};
      for (const FlxRect& part : parts)
        if (part.width > 0 && part.height > 0) kept.push_back(part);
    }
    pieces = std::move(kept);
  }
  return pieces;
}

void FlxSprite::drawOn(FlxCamera& camera) {
  const FlxFrame* frame = currentFrame();
  if (!frame || !frames_->parent || alpha_ <= 0 || !camera.visible) return;
  if (scale.x == 0 || scale.y == 0) return;
  FlxGraphic& graphic = *frames_->parent;
  bool usePieces = drawVisiblePieces.value_or(rendererCutsCleanly(FlxG::renderer));
  const std::vector<FlxRect>* pieces = usePieces ? visiblePieces(*frame, graphic) : nullptr;
  // A fully transparent frame stops here, before a texture is asked for.
  if (pieces && pieces->empty()) return;
  SDL_Texture* texture = graphic.texture(FlxG::renderer);
  if (!texture) return;

  const Placement placed = placementOn(camera);
  const bool fx = placed.fx, fy = placed.fy;
  const double cx = placed.cx, cy = placed.cy;
  FlxPoint pivot = placed.zoomed(placed.pivotX, placed.pivotY);
  FlxPoint turn{0, 0};  // how far the camera's angle moves the pivot, and everything with it
  double totalAngle = angle;
  // The camera's turn is split in two: the pivot moves around the camera centre, and the sprite's
  // own angle grows by the same amount. At 90 degrees, a pivot 10 to the right of the centre moves
  // to 10 below it.
  if (camera.angle != 0) {
    double a = camera.angle * M_PI / 180.0;
    double dx = pivot.x - cx, dy = pivot.y - cy;
    FlxPoint rotated{cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
    turn = {rotated.x - pivot.x, rotated.y - pivot.y};
    pivot = rotated;
    totalAngle += camera.angle;
  }

  // Tint, alpha and blend mode stay on the texture between copies, so each draw sets them all
  // again rather than inherit another sprite's values.
  SDL_SetTextureColorMod(texture, FlxColors::red(color_), FlxColors::green(color_), FlxColors::blue(color_));
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(alpha_ * camera.alpha * 255)));
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (blend == BlendMode::ADD) mode = SDL_BLENDMODE_ADD;
  else if (blend == BlendMode::MULTIPLY) mode = SDL_BLENDMODE_MOD;
  SDL_SetTextureBlendMode(texture, mode);
  graphic.useScaleMode(FlxG::renderer, antialiasing);

  // One piece of the stored rectangle (upright frames), or all of it. Kept in doubles up
  // to the copy, which leaves out what cannot show.
  auto drawPiece = [&](double pieceX, double pieceY, double pieceW, double pieceH) {
    // A rotated frame is stored with its sides exchanged, so its upright width is the stored
    // height. Such frames come here only whole, since visiblePieces refuses them.
    const double rw = frame->rotated ? frame->frame.height : pieceW;
    const double rh = frame->rotated ? frame->frame.width : pieceH;
    FlxPoint dst = pieceCorner(placed, *frame, pieceX, pieceY, rw, rh);
    dst.x += turn.x;
    dst.y += turn.y;
    // The centre is given relative to each piece's own corner, so all pieces turn about the one
    // shared pivot and stay joined.
    ClippedCopy::Piece copy{{static_cast<int>(frame->frame.x + pieceX), static_cast<int>(frame->frame.y + pieceY),
                             static_cast<int>(frame->rotated ? frame->frame.width : pieceW),
                             static_cast<int>(frame->rotated ? frame->frame.height : pieceH)},
                            dst.x + camera.x, dst.y + camera.y, rw * placed.sx * placed.zoom,
                            rh * placed.sy * placed.zoom, totalAngle, pivot.x - dst.x, pivot.y - dst.y, fx, fy};
    if (frame->rotated) {
      // Stored turned a quarter clockwise: place the stored box so that turning it back a
      // quarter about the pivot lands it on the upright box. Upright flips are the stored
      // texture's other axis.
      const double px = pivot.x + camera.x, py = pivot.y + camera.y;
      // The box centre, seen from the pivot, goes from (dx, dy) to (-dy, dx). For example (10, 0)
      // is placed at (0, 10), and the quarter turn back brings it to (10, 0) again.
      const double dx = copy.x + copy.w / 2 - px, dy = copy.y + copy.h / 2 - py;
      std::swap(copy.w, copy.h);
      copy.x = px - dy - copy.w / 2;
      copy.y = py + dx - copy.h / 2;
      // Must follow the move and the swap of sides, since the centre is measured from the box's
      // final corner.
      copy.centreX = px - copy.x;
      copy.centreY = py - copy.y;
      copy.angle -= 90;
      std::swap(copy.flipX, copy.flipY);
    }
    ClippedCopy::draw(FlxG::renderer, texture, copy);
  };

  if (!pieces) {
    drawPiece(0, 0, frame->frame.width, frame->frame.height);
    return;
  }
  std::vector<SDL_FRect> hidden;
  // Hidden areas are upright screen rectangles, so they fit only an unturned sprite. Both angles
  // are tested because a sprite at -30 under a camera at 30 also totals 0.
  if (totalAngle == 0 && camera.angle == 0 && !frame->rotated) {
    // The references are weak, so a covering sprite that is already gone is skipped.
    for (const auto& weak : coveredBy)
      if (auto front = weak.lock()) {
        const SDL_FRect h = front->opaqueOnScreen(camera);
        if (h.w > 0 && h.h > 0) hidden.push_back(h);
      }
  }
  if (hidden.empty()) {
    for (const FlxRect& piece : *pieces) drawPiece(piece.x, piece.y, piece.width, piece.height);
    return;
  }
  // If the sprites in front hide every piece, the list comes back empty and nothing is drawn.
  for (const FlxRect& piece : leaveOutHidden(*pieces, hidden, placed, *frame, camera))
    drawPiece(piece.x, piece.y, piece.width, piece.height);
}
