/*
 * Holds the shared video handler and computes where a picture of the game's proportions sits in
 * the window. openSharedPlayer builds a handler, primes it and registers it through setWebm, after
 * which get() returns it.
 */
#include "services/GlobalVideo.h"

#include "core/GameDimensions.h"
#include "engine/app/Application.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"

std::shared_ptr<WebmHandler> GlobalVideo::webm;
bool GlobalVideo::isWebm = false;
bool GlobalVideo::isAndroid = false;
double GlobalVideo::daAlpha1 = 0.2;
double GlobalVideo::daAlpha2 = 1;

void GlobalVideo::setWebm(std::shared_ptr<WebmHandler> handler) {
  webm = std::move(handler);
  isWebm = true;
}

void GlobalVideo::reset() {
  webm.reset();
  isWebm = false;
}

std::optional<double> GlobalVideo::calc(int index) {
  const Application* app = Application::current();
  // Without a running application the game's own size stands in for the window's.
  return app ? calc(index, app->windowWidth(), app->windowHeight()) : calc(index, FlxG::width, FlxG::height);
}

std::optional<double> GlobalVideo::calc(int index, int stageWidth, int stageHeight) {
  const double W = GameDimensions::width, H = GameDimensions::height;
  const double SW = stageWidth, SH = stageHeight;
  // Each size is what the picture would need to fill the other side of the window. At 16:9 in a
  // 1600x1200 window, the width comes to 2133 and the height to 900. The width is too large, so it
  // is cut to 1600 with x at 0, while y stays at (1200 - 900) / 2 = 150.
  const double appliedWidth = W / H * SH;
  const double appliedHeight = H / W * SW;
  double x = (SW - appliedWidth) * 0.5;
  double y = (SH - appliedHeight) * 0.5;
  double w = static_cast<int>(appliedWidth);
  double h = static_cast<int>(appliedHeight);
  if (h > SH) {
    y = 0;
    h = SH;
  }
  if (w > SW) {
    x = 0;
    w = SW;
  }
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return w;
    case 3: return h;
    default: return std::nullopt;
  }
}

std::shared_ptr<WebmHandler> GlobalVideo::openSharedPlayer() {
  auto handler = std::make_shared<WebmHandler>();
  handler->source(kPrimingFile);
  if (!handler->makePlayer()) ZV_TRACE("The priming video is missing; videos open when they play.");
  handler->webm->name = "WEBM SHIT";
  setWebm(handler);
  return handler;
}
