/*
 * Starts the single game root and keeps the game, the shared video player and the frame counter
 * stepping together. main() stores the new root in instance_ before setupGame(), because the cap
 * and counter functions called there reach the root through that pointer. drawOverlay() paints the
 * video first and the counter second, so the counter lies on top. The static functions check for a
 * missing root or counter, so they can also be called before main() and after shutdown().
 */
#include "core/Main.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"
#include "menus/TitleState.h"
#include "services/GlobalVideo.h"

bool Main::watermarks = true;
Main* Main::instance_ = nullptr;
double Main::stageFrameRate_ = 0;

// An unset zoom becomes the smaller of the two ratios, and rounding up makes the logical area
// cover the whole window. A 1600x720 window for a 1280x720 game has ratios 1.25 and 1, so the zoom
// is 1 and the logical size 1600x720.
Main::Zoom Main::zoomRule(int stageWidth, int stageHeight, int gameWidth, int gameHeight, double zoom) {
  if (zoom != -1) return {zoom, gameWidth, gameHeight};
  double ratioX = static_cast<double>(stageWidth) / gameWidth;
  double ratioY = static_cast<double>(stageHeight) / gameHeight;
  double z = std::min(ratioX, ratioY);
  return {z, static_cast<int>(std::ceil(stageWidth / z)), static_cast<int>(std::ceil(stageHeight / z))};
}

Main& Main::main(Application* app, FlxGame::StateFactory firstScreen) {
  static std::unique_ptr<Main> root;
  root = std::make_unique<Main>();
  instance_ = root.get();
  root->app_ = app;
  root->firstScreenOverride_ = std::move(firstScreen);
  int w = app ? app->windowWidth() : 1280, h = app ? app->windowHeight() : 720;
  root->setupGame(w, h);
  return *root;
}

void Main::shutdown() {
  if (!instance_) return;
  // The root and instance_ stay in place, so afterwards getFPS() gives 0 and toggleFPS() does
  // nothing.
  instance_->game.reset();
  instance_->fpsCounter.reset();
  if (instance_->videoPicture) instance_->videoPicture->releaseTexture();
}

void Main::setupGame(int stageWidth, int stageHeight) {
  Zoom z = zoomRule(stageWidth, stageHeight, gameWidth, gameHeight, zoom);
  // The result replaces the -1, so a further setupGame() on this root keeps this zoom instead of
  // deriving one.
  zoom = z.zoom;
  gameWidth = z.gameWidth;
  gameHeight = z.gameHeight;
  initialState = firstScreenOverride_ ? firstScreenOverride_ : [] { return std::make_shared<TitleState>(); };
  if (app_) app_->setLogicalSize(gameWidth, gameHeight);

  game = std::make_unique<FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash,
                                   startFullscreen);
  // Placing the game on the stage sets the stage rate to the draw rate and makes the first screen.
  setFPSCap(framerate);
  game->start();

  videoPicture = GlobalVideo::openSharedPlayer()->webm;

  fpsCounter = std::make_unique<FpsCounter>(10, 3, 0xFFFFFF);
  // Needs fpsCounter to exist already: toggleFPS() ignores the call without one.
  toggleFPS(dyn::toBool(FlxG::save.get("fps")));
}

void Main::frame(double elapsed) {
  if (game) game->frame(elapsed);
  if (videoPicture) videoPicture->step(elapsed);
  if (fpsCounter) fpsCounter->tick(Clock::current().seconds());
}

void Main::drawOverlay(SDL_Renderer* renderer) {
  if (videoPicture) videoPicture->draw(renderer);
  if (fpsCounter) fpsCounter->draw(renderer);
}

Application* Main::stage() {
  if (instance_ && instance_->app_) return instance_->app_;
  return Application::current();
}

void Main::setFPSCap(double cap) {
  // Kept even when an application takes the cap, as getFPSCap() falls back to it without one.
  stageFrameRate_ = cap;
  if (Application* app = stage()) app->setFrameRate(cap);
}

// The stage's own rate: the engine changes it on focus loss and regain.
double Main::getFPSCap() {
  const Application* app = stage();
  return app ? app->frameRate() : stageFrameRate_;
}

double Main::getFPS() { return instance_ && instance_->fpsCounter ? instance_->fpsCounter->currentFPS() : 0; }

void Main::changeFPSColor(FlxColor color) {
  if (instance_ && instance_->fpsCounter) instance_->fpsCounter->setColor(color);
}

void Main::toggleFPS(bool visible) {
  if (instance_ && instance_->fpsCounter) instance_->fpsCounter->visible = visible;
}
