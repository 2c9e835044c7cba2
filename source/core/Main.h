#pragma once
// The game root: decides the logical size and zoom from the window, makes the game
// object with the first screen, opens the shared video player and adds the
// frames-per-second counter. Offers the frame-rate and counter functions.
#include <memory>

#include "engine/addons/FlxColor.h"
#include "engine/app/FpsCounter.h"
#include "engine/game/FlxGame.h"
#include "engine/video/VideoPlayer.h"

class Application;

class Main {
 public:
  struct Zoom {
    double zoom;
    int gameWidth;
    int gameHeight;
  };
  // The zoom rule: only a zoom of exactly -1 is derived from the stage size.
  static Zoom zoomRule(int stageWidth, int stageHeight, int gameWidth, int gameHeight, double zoom);

  static bool watermarks;

  int gameWidth = 1280;
  int gameHeight = 720;
  FlxGame::StateFactory initialState;
  double zoom = -1;
  int framerate = 120;
  bool skipSplash = true;
  bool startFullscreen = false;
  std::unique_ptr<FlxGame> game;
  std::unique_ptr<FpsCounter> fpsCounter;
  std::shared_ptr<VideoPlayer> videoPicture;  // the shared video player, above the game

  // Creates the root on the application's stage and sets the game up. A first screen
  // other than the title is for test harnesses only.
  static Main& main(Application* app, FlxGame::StateFactory firstScreen = nullptr);
  static Main* instance() { return instance_; }
  static void shutdown();

  void setupGame(int stageWidth, int stageHeight);
  void frame(double elapsed);
  void drawOverlay(struct SDL_Renderer* renderer);

  // Frame-rate functions; they work without a root too (tests), on a stand-in stage rate.
  static void setFPSCap(double cap);
  static double getFPSCap();
  static double getFPS();
  static void changeFPSColor(FlxColor color);
  static void toggleFPS(bool visible);

 private:
  // The application whose loop the frame rate paces: the root's, else the running one.
  static Application* stage();
  static Main* instance_;
  static double stageFrameRate_;
  Application* app_ = nullptr;
  FlxGame::StateFactory firstScreenOverride_;
};
