#pragma once
// The window, the renderer and the event loop. Draws the game into a logical-size
// target, letterboxes it into the window, then the overlays drawn in window pixels; a
// window of the logical size is drawn into directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/WindowAttributes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

class Application {
 public:
  struct Callbacks {
    std::function<void(double elapsed)> frame;        // one engine frame
    std::function<void()> drawGame;                   // into the logical target
    std::function<void(SDL_Renderer*)> drawOverlay;   // in window pixels
    std::function<void(const SDL_Event&)> event;      // every SDL event, after the engine's intake
  };

  Application() = default;
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* current() { return current_; }

  // Headless (SDL dummy video or forced): a software renderer on an in-memory surface.
  bool createWindow(const WindowAttributes& attributes, bool headless);
  void setLogicalSize(int width, int height);
  void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

  // Runs until quit; returns the exit code.
  int exec();
  void quit(int exitCode = 0);
  // One iteration of the loop with a given elapsed time (tests drive frames this way).
  void runFrame(double elapsed);
  // Headless runs that only check game state can skip drawing.
  void setRendering(bool on) { rendering_ = on; }
  void pumpEvents();
  // Draws and presents one frame; runFrame does it after the update while rendering is on.
  void render();

  // Stage frame rate: the loop's pacing target. 0 or less means "as fast as the renderer goes".
  double frameRate() const { return frameRate_; }
  void setFrameRate(double rate) { frameRate_ = rate; }

  int windowWidth() const;
  int windowHeight() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool headless() const { return headless_; }

  // The last drawn game frame (logical size; with the overlays when drawn straight to the
  // window), as an ARGB8888 surface the caller frees.
  SDL_Surface* readGamePixels() const;
  bool saveScreenshot(const std::string& pngPath) const;
  // The whole window as last presented (game letterboxed plus overlays); caller frees.
  SDL_Surface* readWindowPixels() const;

  // Exit listeners run once, in order, when the loop ends.
  void addExitListener(std::function<void(int exitCode)> listener);
  void runExitListeners(int exitCode);
  size_t exitListenerCount() const { return exitListeners_.size(); }

 private:
  void handleEvent(const SDL_Event& event);
  // Shows or hides the system cursor as the game asks (FlxG::mouse.visible).
  void syncCursor();
  void presentGame();
  bool drawsStraightToWindow() const;

  static Application* current_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* headlessSurface_ = nullptr;
  SDL_Texture* gameTarget_ = nullptr;
  int logicalWidth_ = 1280, logicalHeight_ = 720;
  bool headless_ = false;
  bool rendering_ = true;
  int shownCursor_ = -1;  // the SDL cursor state last applied from FlxG::mouse.visible
  bool drewToTarget_ = false;  // the last frame went through the logical target
  bool running_ = false;
  int exitCode_ = 0;
  double frameRate_ = 60;
  Callbacks callbacks_;
  std::vector<std::function<void(int)>> exitListeners_;
  bool exitListenersRan_ = false;
};
