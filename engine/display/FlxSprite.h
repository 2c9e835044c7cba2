#pragma once
// A drawable object with a sheet of frames and animations.
//
// Draw transform: the frame is placed at (x, y) - camera scroll * scrollFactor - offset,
// scaled by `scale` and rotated by `angle` about `origin` (the frame centre by default).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/addons/FlxColor.h"
#include "engine/anim/FlxAnimation.h"
#include "engine/display/FlxObject.h"
#include "engine/graphics/FlxFrame.h"

enum class BlendMode { NORMAL, ADD, MULTIPLY, SCREEN };

class FlxSprite : public FlxObject {
 public:
  FlxSprite(double x = 0, double y = 0);
  // Loads a graphic by asset id (or file path) at once.
  FlxSprite(double x, double y, const std::string& graphicId);

  FlxAnimationController animation{*this};
  FlxPoint scale{1, 1};
  FlxPoint offset;
  FlxPoint origin;
  bool flipX = false;
  bool flipY = false;
  bool antialiasing = false;
  BlendMode blend = BlendMode::NORMAL;

  int frameWidth = 0;
  int frameHeight = 0;

  double alpha() const { return alpha_; }
  void setAlpha(double value);           // kept within 0 and 1
  FlxColor color() const { return color_; }
  void setColor(FlxColor rgb);           // tint; the alpha byte is ignored

  // Single image, or a grid of frameWidth x frameHeight cells numbered in reading order.
  // A new sheet replaces the old one together with its animations.
  FlxSprite& loadGraphic(const std::string& graphicId, bool animated = false, int frameWidth = 0,
                         int frameHeight = 0);
  FlxSprite& loadGraphic(std::shared_ptr<FlxGraphic> graphic, bool animated = false, int frameWidth = 0,
                         int frameHeight = 0);
  FlxSprite& makeGraphic(int width, int height, FlxColor color = FlxColors::WHITE);

  // Atlas frames; replaces the sheet and its animations, sizes the hitbox to the first frame.
  std::shared_ptr<FlxFramesCollection> frames() const { return frames_; }
  void setFrames(std::shared_ptr<FlxFramesCollection> frames);
  std::shared_ptr<FlxGraphic> graphic() const { return frames_ ? frames_->parent : nullptr; }
  const FlxFrame* currentFrame() const;
  int numFrames() const { return frames_ ? static_cast<int>(frames_->size()) : 0; }
  void setFrameIndex(int index);  // used by the animation controller

  // Scales so the frame becomes width x height; 0 keeps the aspect from the other side.
  // A request below 1 in both directions is ignored. The hitbox follows only with updateHitbox.
  void setGraphicSize(double width = 0, double height = 0);
  // Hitbox = scaled frame size; offset recentred; origin at the frame centre.
  void updateHitbox();
  // Offsets that centre the frame on the hitbox, position unchanged.
  void centerOffsets(bool adjustPosition = false);
  void centerOrigin();
  FlxPoint getGraphicMidpoint() const { return {x + frameWidth / 2.0, y + frameHeight / 2.0}; }

  // Frames of images loaded from files are drawn as the pieces that hold visible pixels,
  // except on the software renderer, which resamples each copy on its own grid. Null
  // decides by renderer; tests force it to compare the two ways.
  static inline std::optional<bool> drawVisiblePieces;
  // Sprites drawn after this one on the same cameras whose opaque parts may hide it: what
  // they hide is left out when it is drawn in pieces (no angle on either, nor on the camera).
  std::vector<std::weak_ptr<FlxSprite>> coveredBy;

  void update(double elapsed) override;
  void draw() override;
  bool getProperty(const std::string& name, double& out) const override;
  bool setProperty(const std::string& name, double value) override;

 protected:
  void onDestroy() override;
  void drawOn(FlxCamera& camera);
  // Where this sprite paints only opaque pixels on the camera this frame, shrunk inward to
  // whole pixels clear of filtered edges; empty when unknown or none.
  SDL_FRect opaqueOnScreen(FlxCamera& camera);

 private:
  // The frame's pivot and scale on a camera, before the camera's angle.
  struct Placement {
    double pivotX, pivotY, sx, sy;
    bool fx, fy;
    double zoom, cx, cy;  // zoom about the camera centre (cx, cy)
    FlxPoint zoomed(double vx, double vy) const { return {(vx - cx) * zoom + cx, (vy - cy) * zoom + cy}; }
  };
  Placement placementOn(const FlxCamera& camera) const;
  // The corner of a piece (in frame pixels) on the camera, zoomed, before the camera's
  // offset and angle; the piece's size is its upright size.
  FlxPoint pieceCorner(const Placement& p, const FlxFrame& frame, double pieceX, double pieceY, double pieceW,
                       double pieceH) const;
  // The upright destination of a piece (in frame pixels) of an upright frame, camera unturned.
  SDL_FRect uprightPiece(const Placement& p, const FlxFrame& frame, const FlxCamera& camera, double pieceX,
                         double pieceY, double pieceW, double pieceH) const;
  std::vector<FlxRect> leaveOutHidden(std::vector<FlxRect> pieces, const std::vector<SDL_FRect>& hidden,
                                      const Placement& placed, const FlxFrame& frame, const FlxCamera& camera) const;

 protected:

  std::shared_ptr<FlxFramesCollection> frames_;
  int frameIndex_ = 0;
  double alpha_ = 1.0;
  FlxColor color_ = 0xFFFFFF;
};
