/*
 * Runs a real game object inside a hidden application so that a test decides when each frame
 * happens. The constructor prepares SDL, clears the input, opens the window, creates the game and
 * connects its update and draw to the application's callbacks before starting it. Input calls only
 * change device state; the game sees them on the next frame run.
 */
#include "support/GameHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/game/FlxG.h"

// One test's keys and mouse buttons must not leak into the next.
static void resetInput() {
  FlxG::keys.reset();
  FlxG::mouse.reset();
}

void ensureSdlForTests() {
  static bool started = false;
  if (started) return;
  started = true;
  SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
}

GameHarness::GameHarness(FlxGame::StateFactory initial, int width, int height, int framerate) {
  ensureSdlForTests();
  resetInput();
  WindowAttributes window;
  window.width = width;
  window.height = height;
  app_.createWindow(window, true);
  app_.setLogicalSize(width, height);
  game_ = std::make_unique<FlxGame>(width, height, std::move(initial), 1, framerate, framerate, true, false);
  // The callbacks capture this harness, so it must stay at the same address while the application
  // can run frames.
  app_.setCallbacks({[this](double elapsed) { game_->frame(elapsed); }, [this] { game_->draw(); }, nullptr, nullptr});
  game_->start();
}

GameHarness::~GameHarness() {
  game_.reset();  // the game clears its screen's timers and tweens as it goes
  resetInput();
  FlxG::sound.destroySounds(true);
  FlxG::cameras.reset();
}

void GameHarness::runFrames(int count, double elapsed) {
  for (int i = 0; i < count; ++i) app_.runFrame(elapsed);
}

void GameHarness::press(FlxKey key) { FlxG::keys.onKeyDown(key); }
void GameHarness::release(FlxKey key) { FlxG::keys.onKeyUp(key); }

// Two frames, so the game sees the press and the release separately.
void GameHarness::tap(FlxKey key, double elapsed) {
  press(key);
  runFrames(1, elapsed);
  release(key);
  runFrames(1, elapsed);
}

void GameHarness::click(double x, double y) {
  FlxG::mouse.onMove(x, y);
  FlxG::mouse.onButton(1, true);
  runFrames(1);
  FlxG::mouse.onButton(1, false);
  runFrames(1);
}

FlxColor GameHarness::pixel(int x, int y) const {
  SDL_Surface* s = app_.readGamePixels();
  if (!s) return 0;
  FlxColor c = 0;
  // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels of 32 bits. Points
  // outside the surface give 0, as does a failed read.
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) c = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_FreeSurface(s);
  return c;
}

bool GameHarness::screenshot(const std::string& path) const { return app_.saveScreenshot(path); }
