/*
 * Owns the window, the renderer and the main loop, and can run headless on a plain surface. Each
 * frame pumps SDL events into the global input state, runs the frame callback, syncs the cursor
 * and then renders. The game draws at a logical size: straight to the window when the sizes match,
 * otherwise into a target texture that is scaled and centred with black bars. Mouse positions go
 * back through the same scaling. quit only clears a flag, so the loop finishes its frame before
 * the exit listeners run.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/video/WebmPlayer.h"
#include "engine/input/FlxKey.h"
#include "engine/graphics/RenderStats.h"

Application* Application::current_ = nullptr;

// Releases in order of dependence: textures and what other classes hold for this renderer go
// first, then the renderer, and last the window or surface it draws to.
Application::~Application() {
  if (gameTarget_) SDL_DestroyTexture(gameTarget_);
  if (renderer_) FlxGraphic::forgetRenderer(renderer_);
  if (renderer_) WebmPlayer::forgetRenderer(renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (headlessSurface_) SDL_FreeSurface(headlessSurface_);
  // Global pointers are cleared only if they still refer to this instance, so another
  // application's stay intact.
  if (FlxG::renderer == renderer_) FlxG::renderer = nullptr;
  if (current_ == this) current_ = nullptr;
}

static Uint32 windowFlags(const WindowAttributes& a) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Hidden takes the place of the shown flag, which is set by default above.
  if (a.hidden) flags = (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN;
  if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
  if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  return flags;
}

bool Application::createWindow(const WindowAttributes& a, bool headless) {
  current_ = this;
  headless_ = headless;
  if (headless) {
    // Headless mode draws with SDL's software renderer into this surface and starts no video
    // subsystem.
    headlessSurface_ = SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!headlessSurface_) throw EngineError(std::string("Could not create the frame surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(headlessSurface_);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw EngineError(std::string("Could not start video: ") + SDL_GetError());
    int x = a.x ? *a.x : SDL_WINDOWPOS_CENTERED, y = a.y ? *a.y : SDL_WINDOWPOS_CENTERED;
    window_ = SDL_CreateWindow(a.title.c_str(), x, y, a.width, a.height, windowFlags(a));
    if (!window_) throw EngineError(std::string("Could not open the window: ") + SDL_GetError());
    Uint32 flags = a.context.hardware ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (a.context.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    // SDL reads the driver hint while it creates a renderer, so it has to be set before.
    if (!a.context.type.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, a.context.type.c_str());
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    // Second try when the requested kind is not available: plain software rendering, without
    // vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw EngineError(std::string("Could not create the renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  FlxG::renderer = renderer_;
  // A size set before the window existed was only stored; now that there is a renderer, its target
  // texture can be made.
  setLogicalSize(logicalWidth_, logicalHeight_);
  return true;
}

void Application::setLogicalSize(int width, int height) {
  // At least 1, because the scale computations divide by these sizes.
  logicalWidth_ = std::max(1, width);
  logicalHeight_ = std::max(1, height);
  if (!renderer_) return;
  if (gameTarget_) SDL_DestroyTexture(gameTarget_);
  gameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, logicalWidth_,
                                  logicalHeight_);
}

int Application::windowWidth() const {
  if (headlessSurface_) return headlessSurface_->w;
  int w = 0, h = 0;
  // Asks for the output size in pixels, which can be larger than the window's own size on high-DPI
  // displays. Without a renderer the result is 0.
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Application::windowHeight() const {
  if (headlessSurface_) return headlessSurface_->h;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool Application::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Application::setFullscreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Application::addExitListener(std::function<void(int)> listener) { exitListeners_.push_back(std::move(listener)); }

void Application::runExitListeners(int exitCode) {
  // The flag is set before the loop, so a listener that leads back here does not start a second
  // round.
  if (exitListenersRan_) return;
  exitListenersRan_ = true;
  for (auto& listener : exitListeners_) listener(exitCode);
}

void Application::quit(int exitCode) {
  exitCode_ = exitCode;
  running_ = false;
}

// Window pixels to logical game pixels, through the letterbox.
static void toLogical(const Application& app, int logicalW, int logicalH, double wx, double wy, double& lx,
                      double& ly) {
  // The smaller ratio keeps the whole picture visible. A 1000 x 600 window with a 400 x 300 game
  // gives scale 2 and side bars of 100, so window x 500 becomes 200, and x 50 in the left bar
  // becomes -25.
  double scale = std::min(app.windowWidth() / double(logicalW), app.windowHeight() / double(logicalH));
  if (scale <= 0) scale = 1;
  double ox = (app.windowWidth() - logicalW * scale) / 2, oy = (app.windowHeight() - logicalH * scale) / 2;
  lx = (wx - ox) / scale;
  ly = (wy - oy) / scale;
}

void Application::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit(0);
      break;
    case SDL_KEYDOWN:
      // The system's auto-repeat is ignored, so holding a key counts as one press.
      if (!e.key.repeat)
        if (auto key = FlxKeys::fromSDL(e.key.keysym.sym)) FlxG::keys.onKeyDown(*key);
      break;
    case SDL_KEYUP:
      if (auto key = FlxKeys::fromSDL(e.key.keysym.sym)) FlxG::keys.onKeyUp(*key);
      break;
    case SDL_TEXTINPUT:
      FlxG::keys.onText(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      double lx, ly;
      toLogical(*this, logicalWidth_, logicalHeight_, e.motion.x, e.motion.y, lx, ly);
      FlxG::mouse.onMove(lx, ly);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      FlxG::mouse.onButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      FlxG::mouse.onWheel(e.wheel.y);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while away would otherwise replay on return.
        FlxG::keys.reset();
        FlxG::mouse.reset();
        // Called after the input is cleared, so the game already sees released keys and buttons
        // when it reacts.
        if (FlxG::game) FlxG::game->onFocusLost();
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && FlxG::game) FlxG::game->onFocusGained();
      break;
    default:
      FlxG::gamepads.handleSDLEvent(e);
      break;
  }
  // Runs after the built-in handling, for every event, including those handled above.
  if (callbacks_.event) callbacks_.event(e);
}

void Application::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

bool Application::drawsStraightToWindow() const {
  return windowWidth() == logicalWidth_ && windowHeight() == logicalHeight_;
}

void Application::render() {
  if (!renderer_) return;
  // At the logical size the letterbox is the identity: skip the target and its copy.
  const bool throughTarget = !drawsStraightToWindow();
  if (throughTarget && !gameTarget_) return;
  // A null target means the window itself. The target is set anew in each frame, before clearing.
  RenderStats::setTarget(renderer_, throughTarget ? gameTarget_ : nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  RenderStats::clear(renderer_);
  if (callbacks_.drawGame) callbacks_.drawGame();
  if (throughTarget) {
    presentGame();
  } else {
    if (callbacks_.drawOverlay) callbacks_.drawOverlay(renderer_);
    RenderStats::present(renderer_);
  }
  // Tells readGamePixels where this frame was drawn, as the window size may change before it is
  // read.
  drewToTarget_ = throughTarget;
}

void Application::presentGame() {
  RenderStats::setTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole window, which leaves the bars black around the picture.
  RenderStats::clear(renderer_);
  double scale = std::min(windowWidth() / double(logicalWidth_), windowHeight() / double(logicalHeight_));
  SDL_FRect dst{static_cast<float>((windowWidth() - logicalWidth_ * scale) / 2),
                static_cast<float>((windowHeight() - logicalHeight_ * scale) / 2),
                static_cast<float>(logicalWidth_ * scale), static_cast<float>(logicalHeight_ * scale)};
  // The texture replaces the pixels below it; its alpha must not mix the game with the black
  // background.
  SDL_SetTextureBlendMode(gameTarget_, SDL_BLENDMODE_NONE);
  RenderStats::copy(renderer_, gameTarget_, nullptr, &dst);
  // Drawn on the window after scaling, so here the overlay uses window pixels and not logical
  // ones.
  if (callbacks_.drawOverlay) callbacks_.drawOverlay(renderer_);
  RenderStats::present(renderer_);
}

void Application::runFrame(double elapsed) {
  // Events come first, so that the frame callback works with this frame's input.
  pumpEvents();
  if (callbacks_.frame) callbacks_.frame(elapsed);
  syncCursor();
  if (rendering_) render();
}

void Application::syncCursor() {
  const int wanted = FlxG::mouse.visible ? SDL_ENABLE : SDL_DISABLE;
  // SDL is called only on a change; headless there is no cursor to set.
  if (!window_ || wanted == shownCursor_) return;
  SDL_ShowCursor(wanted);
  shownCursor_ = wanted;
}

int Application::exec() {
  running_ = true;
  Clock& clock = Clock::current();
  double last = clock.seconds();
  while (running_) {
    double frameStart = clock.seconds();
    // Measured from start to start, so it includes the sleep of the previous round. The first
    // frame gets nearly 0.
    double elapsed = frameStart - last;
    last = frameStart;
    runFrame(elapsed);
    // Sleep out the rest of the frame rather than spinning; a rate of 0 only yields.
    double budget = frameRate_ > 0 ? 1.0 / frameRate_ : 0.001;
    // At 60 frames per second the budget is 16.7 ms; a frame that took 5 ms sleeps for 11.7 ms,
    // and one that ran over does not sleep.
    double spent = clock.seconds() - frameStart;
    if (budget > spent) clock.sleep(budget - spent);
  }
  runExitListeners(exitCode_);
  return exitCode_;
}

// Reads a render target (null: the window) into a new ARGB8888 surface.
static SDL_Surface* readTarget(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // The previous target is put back afterwards, so reading does not disturb drawing in progress.
  // The caller must free the returned surface.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
  SDL_SetRenderTarget(renderer, previous);
  return out;
}

SDL_Surface* Application::readGamePixels() const {
  if (!renderer_) return nullptr;
  // Without the texture detour the window has exactly the logical size, so the game's pixels are
  // read from there.
  if (!drewToTarget_) return readTarget(renderer_, nullptr, logicalWidth_, logicalHeight_);
  if (!gameTarget_) return nullptr;
  return readTarget(renderer_, gameTarget_, logicalWidth_, logicalHeight_);
}

SDL_Surface* Application::readWindowPixels() const {
  if (!renderer_) return nullptr;
  return readTarget(renderer_, nullptr, windowWidth(), windowHeight());
}

bool Application::saveScreenshot(const std::string& pngPath) const {
  SDL_Surface* pixels = readGamePixels();
  if (!pixels) return false;
  bool ok = IMG_SavePNG(pixels, pngPath.c_str()) == 0;
  // Freed whether or not the file could be written; only the result of saving is reported.
  SDL_FreeSurface(pixels);
  return ok;
}
