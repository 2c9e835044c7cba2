/*
 * Brings the game process up, runs its event loop and takes it down again. run() starts the
 * libraries, opens the window described by windowAttributes, preloads assets, builds the game
 * through Main and then hands frame, draw and overlay callbacks to the application. The callbacks
 * use the Main instance, so it has to exist before they are set. On a normal exit the saves are
 * flushed before the game is shut down.
 */
#include "core/ApplicationMain.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/ManifestResources.h"
#include "engine/app/Application.h"
#include "engine/app/ProcessEntry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Error.h"
#include "engine/save/FlxSave.h"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
// Default visibility keeps both symbols exported, since the drivers look them up by name in the
// executable.
__attribute__((visibility("default"))) int NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

const std::map<std::string, std::string>& ApplicationMain::metadata() {
  static const std::map<std::string, std::string> meta = {
      {"build", "77"},
      {"company", "Pelloq99"},
      {"file", "Vs Vireel"},
      {"name", "Zorbit VS. Vireel"},
      {"packageName", "com.Pelloq99.zorbit"},
      {"version", "0.2.7.1"},
  };
  return meta;
}

WindowAttributes ApplicationMain::windowAttributes(const Dynamic& config, const std::vector<std::string>& args) {
  WindowAttributes window;
  window.title = "Zorbit VS. Vireel";
  window.width = 1280;
  window.height = 720;
  window.resizable = true;
  window.context = ContextAttributes{};
  // The arguments are applied last, on top of whatever the configuration changed.
  window.applyConfig(config);
  window.applyArguments(args);
  return window;
}

bool ApplicationMain::headlessRequested() {
  // getenv returns null for an unset variable, so each pointer is tested before a string is built
  // from it. The match is exact: a ZV_HEADLESS of "true" does not count.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* forced = std::getenv("ZV_HEADLESS");
  return (driver && std::string(driver) == "dummy") || (forced && std::string(forced) == "1");
}

static void initLibraries() {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0)
    throw EngineError(std::string("Could not start SDL: ") + SDL_GetError());
  if (TTF_Init() != 0) throw EngineError(std::string("Could not start fonts: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
}

static void preload() {
  for (const auto& name : ManifestResources::preloadLibraryNames) Assets::loadLibrary(name);
}

int ApplicationMain::run(int argc, char** argv) { return run(argc, argv, nullptr); }

int ApplicationMain::run(int argc, char** argv, FlxGame::StateFactory firstScreen) {
  // Skips the program name; argc has to be at least 1, or the range would run backwards.
  std::vector<std::string> args(argv + 1, argv + argc);
  return ProcessEntry::run([&] {
    initLibraries();
    ManifestResources::init(Dynamic());
    Application app;
    // A fatal error unwinds through here: the game goes first, while the window and the
    // engine's queues it clears still exist, not among the static destructors at exit.
    struct GameTeardown {
      // Runs on a normal return too, after the explicit call below, so Main::shutdown has to
      // accept a second call.
      ~GameTeardown() { Main::shutdown(); }
    } teardown;
    WindowAttributes window = windowAttributes(Dynamic(), args);
    app.createWindow(window, headlessRequested());
    preload();

    ProcessEntry::dispatchGuarded("ApplicationMain.start", [&] { Main::main(&app, firstScreen); });
    Main& root = *Main::instance();
    app.setCallbacks({
        [&](double elapsed) { ProcessEntry::dispatchGuarded("Stage.enterFrame", [&] { root.frame(elapsed); }); },
        [&] { ProcessEntry::dispatchGuarded("Stage.render", [&] { root.game->draw(); }); },
        [&](SDL_Renderer* r) { root.drawOverlay(r); },
        nullptr,
    });
    if (window.fullscreen) app.setFullscreen(true);

    int code = app.exec();
    FlxSave::flushAll();
    Main::shutdown();
    return code;
  });
}
