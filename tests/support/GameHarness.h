#pragma once
// Runs screens headless, frame by frame, with scripted keys and a pixel read-back.
#include <memory>
#include <string>

#include "engine/addons/FlxColor.h"
#include "engine/app/Application.h"
#include "engine/game/FlxGame.h"
#include "engine/input/FlxKey.h"

class GameHarness {
 public:
  // A game of the given logical size whose first screen comes from `initial`.
  explicit GameHarness(FlxGame::StateFactory initial, int width = 1280, int height = 720, int framerate = 120);
  ~GameHarness();

  void runFrames(int count, double elapsed = 1.0 / 120);
  // Whole-song runs that check only game state skip drawing (pixels stay as last drawn).
  void setDrawing(bool on) { app_.setRendering(on); }
  void press(FlxKey key);
  void release(FlxKey key);
  void tap(FlxKey key, double elapsed = 1.0 / 120);  // down, one frame, up, one frame
  // A left click at a point of the logical screen: press, one frame, release, one frame.
  void click(double x, double y);

  FlxColor pixel(int x, int y) const;
  bool screenshot(const std::string& path) const;
  FlxGame& game() { return *game_; }
  Application& app() { return app_; }

 private:
  Application app_;
  std::unique_ptr<FlxGame> game_;
};

// SDL and the font library, started once for the whole test binary.
void ensureSdlForTests();
