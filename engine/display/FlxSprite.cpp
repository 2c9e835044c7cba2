#include "engine/display/FlxSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/VisibleRegions.h"

FlxSprite::FlxSprite(double x_, double y_) : FlxObject(x_, y_) {}

FlxSprite::FlxSprite(double x_, double y_, const std::string& graphicId) : FlxObject(x_, y_) {
  loadGraphic(graphicId);
}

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
    if (fw <= 0) fw = graphic->height();
    if (fh <= 0) fh = graphic->height();
  }
  setFrames(FlxTileFrames::fromGraphic(graphic, fw, fh));
  return *this;
}

FlxSprite& FlxSprite::makeGraphic(int w, int h, FlxColor color) {
  return loadGraphic(FlxGraphic::fromColor(std::max(1, w), std::max(1, h), color));
}

void FlxSprite::setFrames(std::shared_ptr<FlxFramesCollection> frames) {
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

const FlxFrame* FlxSprite::currentFrame() const {
  if (!frames_ || frames_->frames.empty()) return nullptr;
  int i = std::clamp(frameIndex_, 0, static_cast<int>(frames_->frames.size()) - 1);
  return &frames_->frames[i];
}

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
  if (w <= 0) scale.x = newScaleY;
  else if (h <= 0) scale.y = newScaleX;
}

void FlxSprite::updateHitbox() {
  width = std::abs(scale.x) * frameWidth;
  height = std::abs(scale.y) * frameHeight;
  offset.set(-0.5 * (width - frameWidth), -0.5 * (height - frameHeight));
  centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
  offset.x = (frameWidth - width) * 0.5;
  offset.y = (frameHeight - height) * 0.5;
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
  if (name == "alpha") setAlpha(value);
  else if (name == "scale.x") scale.x = value;
  else if (name == "scale.y") scale.y = value;
  else if (name == "offset.x") offset.x = value;
  else if (name == "offset.y") offset.y = value;
  else return FlxObject::setProperty(name, value);
  return true;
}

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
  if (renderer != known) {
    SDL_RendererInfo info{};
    pieces = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    known = renderer;
  }
  return pieces;
}

// The parts of a frame with visible pixels, relative to its stored rectangle.
const std::vector<FlxRect>* visiblePieces(const FlxFrame& frame, FlxGraphic& graphic) {
  if (frame.rotated) return nullptr;
  if (!frame.visiblePieces) {
    const VisibleRegions* regions = graphic.visibleRegions();
    if (!regions) return nullptr;
    SDL_Rect stored{static_cast<int>(frame.frame.x), static_cast<int>(frame.frame.y),
                    static_cast<int>(frame.frame.width), static_cast<int>(frame.frame.height)};
    auto pieces = std::make_shared<std::vector<FlxRect>>();
    for (const SDL_Rect& r : regions->cover(stored))
      pieces->emplace_back(r.x - stored.x, r.y - stored.y, r.w, r.h);
    frame.visiblePieces = std::move(pieces);
  }
  return frame.visiblePieces.get();
}

}  // namespace

void FlxSprite::drawOn(FlxCamera& camera) {
  const FlxFrame* frame = currentFrame();
  if (!frame || !frames_->parent || alpha_ <= 0 || !camera.visible) return;
  if (scale.x == 0 || scale.y == 0) return;
  FlxGraphic& graphic = *frames_->parent;
  bool usePieces = drawVisiblePieces.value_or(rendererCutsCleanly(FlxG::renderer));
  const std::vector<FlxRect>* pieces = usePieces ? visiblePieces(*frame, graphic) : nullptr;
  if (pieces && pieces->empty()) return;
  SDL_Texture* texture = graphic.texture(FlxG::renderer);
  if (!texture) return;

  bool animFlipX = animation.curAnim() && animation.curAnim()->flipX;
  bool animFlipY = animation.curAnim() && animation.curAnim()->flipY;
  bool fx = (flipX != animFlipX) != (scale.x < 0);
  bool fy = (flipY != animFlipY) != (scale.y < 0);
  double sx = std::abs(scale.x), sy = std::abs(scale.y);

  FlxPoint screen = getScreenPosition(&camera);
  double px = screen.x - offset.x, py = screen.y - offset.y;
  double pivotX = px + origin.x, pivotY = py + origin.y;

  // Camera zoom about its centre, then its angle about the same centre.
  double zoom = camera.effectiveZoom();
  double cx = camera.width / 2.0, cy = camera.height / 2.0;
  auto zoomed = [&](double vx, double vy) { return FlxPoint{(vx - cx) * zoom + cx, (vy - cy) * zoom + cy}; };
  FlxPoint pivot = zoomed(pivotX, pivotY);
  FlxPoint turn{0, 0};  // how far the camera's angle moves the pivot, and everything with it
  double totalAngle = angle;
  if (camera.angle != 0) {
    double a = camera.angle * M_PI / 180.0;
    double dx = pivot.x - cx, dy = pivot.y - cy;
    FlxPoint rotated{cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
    turn = {rotated.x - pivot.x, rotated.y - pivot.y};
    pivot = rotated;
    totalAngle += camera.angle;
  }

  SDL_SetTextureColorMod(texture, FlxColors::red(color_), FlxColors::green(color_), FlxColors::blue(color_));
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(alpha_ * camera.alpha * 255)));
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (blend == BlendMode::ADD) mode = SDL_BLENDMODE_ADD;
  else if (blend == BlendMode::MULTIPLY) mode = SDL_BLENDMODE_MOD;
  SDL_SetTextureBlendMode(texture, mode);
  graphic.useScaleMode(FlxG::renderer, antialiasing);

  // One piece of the stored rectangle (upright frames), or all of it.
  auto drawPiece = [&](double pieceX, double pieceY, double pieceW, double pieceH) {
    bool pieceFx = fx, pieceFy = fy;
    // Where the piece sits inside the untrimmed frame, after flipping.
    double rw = frame->rotated ? frame->frame.height : pieceW;
    double rh = frame->rotated ? frame->frame.width : pieceH;
    double inX = frame->offset.x + pieceX, inY = frame->offset.y + pieceY;
    double localX = fx ? frame->sourceSize.x - inX - rw : inX;
    double localY = fy ? frame->sourceSize.y - inY - rh : inY;
    FlxPoint dst = zoomed(pivotX + sx * (localX - origin.x), pivotY + sy * (localY - origin.y));
    dst.x += turn.x;
    dst.y += turn.y;
    SDL_FRect out{static_cast<float>(dst.x + camera.x), static_cast<float>(dst.y + camera.y),
                  static_cast<float>(rw * sx * zoom), static_cast<float>(rh * sy * zoom)};
    SDL_FPoint centre{static_cast<float>(pivot.x - dst.x), static_cast<float>(pivot.y - dst.y)};
    double pieceAngle = totalAngle;
    if (frame->rotated) {
      // Stored turned a quarter clockwise: place the stored box so that turning it back a
      // quarter about the pivot lands it on the upright box. Upright flips are the stored
      // texture's other axis.
      double dx = out.x + out.w / 2.0 - (pivot.x + camera.x), dy = out.y + out.h / 2.0 - (pivot.y + camera.y);
      float storedCx = static_cast<float>(pivot.x + camera.x - dy), storedCy = static_cast<float>(pivot.y + camera.y + dx);
      std::swap(out.w, out.h);
      out.x = storedCx - out.w / 2;
      out.y = storedCy - out.h / 2;
      centre = {static_cast<float>(pivot.x + camera.x - out.x), static_cast<float>(pivot.y + camera.y - out.y)};
      pieceAngle -= 90;
      std::swap(pieceFx, pieceFy);
    } else if (pieceAngle == 0 && (out.x >= camera.x + camera.width || out.y >= camera.y + camera.height ||
                                   out.x + out.w <= camera.x || out.y + out.h <= camera.y)) {
      return;  // wholly outside the view
    }
    SDL_Rect src{static_cast<int>(frame->frame.x + pieceX), static_cast<int>(frame->frame.y + pieceY),
                 static_cast<int>(frame->rotated ? frame->frame.width : pieceW),
                 static_cast<int>(frame->rotated ? frame->frame.height : pieceH)};
    int flip = (pieceFx ? SDL_FLIP_HORIZONTAL : 0) | (pieceFy ? SDL_FLIP_VERTICAL : 0);
    RenderStats::copyEx(FlxG::renderer, texture, &src, &out, pieceAngle, &centre, static_cast<SDL_RendererFlip>(flip));
  };

  if (!pieces) {
    drawPiece(0, 0, frame->frame.width, frame->frame.height);
    return;
  }
  for (const FlxRect& piece : *pieces) drawPiece(piece.x, piece.y, piece.width, piece.height);
}
