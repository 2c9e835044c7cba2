#pragma once
// A view onto the game world: scroll, zoom about its centre, angle, background,
// follow, fade and flash. Each camera renders into its own target, composited in list order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/addons/FlxColor.h"
#include "engine/addons/FlxPoint.h"
#include "engine/display/FlxBasic.h"

class FlxObject;

enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

class FlxCamera : public FlxBasic {
 public:
  // The whole logical screen by default; zoom 0 means the engine's default zoom.
  FlxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);

  double x, y;          // place on the game screen
  int width, height;
  double zoom;
  double angle = 0;
  double alpha = 1;
  FlxPoint scroll;
  FlxColor bgColor = FlxColors::BLACK;
  bool antialiasing = false;

  std::shared_ptr<FlxObject> target;
  FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON;
  FlxPoint targetOffset;

  static double defaultZoom;  // 1

  // Fraction of the remaining distance per update, bounded to 0..1 (NaN or infinity give 1).
  double followLerp() const { return followLerp_; }
  void setFollowLerp(double lerp);
  void follow(std::shared_ptr<FlxObject> target, FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON,
              double lerp = 1);
  void focusOn(const FlxPoint& point);

  // A forced effect replaces a running one; an unforced one leaves a running one alone.
  void fade(FlxColor color = FlxColors::BLACK, double duration = 1, bool fadeIn = false,
            std::function<void()> onComplete = nullptr, bool force = false);
  void flash(FlxColor color = FlxColors::WHITE, double duration = 1, std::function<void()> onComplete = nullptr,
             bool force = false);
  void stopFX();
  bool fading() const { return fadeActive_; }
  bool flashing() const { return flashActive_; }
  double fadeAlpha() const { return fadeAlpha_; }
  double flashAlpha() const { return flashAlpha_; }

  void update(double elapsed) override;
  bool getProperty(const std::string& name, double& out) const override;
  bool setProperty(const std::string& name, double value) override;

  // Rendering, used by the game loop: clip to the view and fill the background, then
  // (after the objects) the fade and flash overlays.
  double effectiveZoom() const { return zoom <= 0 ? defaultZoom : zoom; }
  // `onClearedBlack`: nothing is drawn yet and the target is opaque black, so an opaque
  // black background over the whole target would change no pixel and is skipped.
  void beginRender(bool onClearedBlack = false);
  void endRender();

 private:
  void updateFollow(double elapsed);
  void fillView(FlxColor color, double fillAlpha) const;
  void updateEffects(double elapsed);

  double followLerp_ = 1;
  bool fadeActive_ = false, fadeIn_ = false;
  FlxColor fadeColor_ = FlxColors::BLACK;
  double fadeDuration_ = 0, fadeAlpha_ = 0;
  std::function<void()> fadeComplete_;
  bool flashActive_ = false;
  FlxColor flashColor_ = FlxColors::WHITE;
  double flashDuration_ = 0, flashAlpha_ = 0;
  std::function<void()> flashComplete_;
};

// The engine's camera list (FlxG.cameras).
class CameraFrontEnd {
 public:
  std::vector<std::shared_ptr<FlxCamera>> list;
  // What objects without their own cameras draw on.
  std::vector<std::shared_ptr<FlxCamera>> defaults;
  // The camera being drawn; objects draw only on the cameras they belong to.
  FlxCamera* drawing = nullptr;

  // A camera added here is drawn, but objects without cameras draw on it only when
  // defaultDrawTarget is set.
  std::shared_ptr<FlxCamera> add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget = false);
  void remove(const std::shared_ptr<FlxCamera>& camera);
  // Drops every camera and makes `camera` (or a new full-screen one) the only one.
  void reset(std::shared_ptr<FlxCamera> camera = nullptr);
  void update(double elapsed);
};
