/*
 * Holds the storage behind the engine's globals and the few actions on them. A screen switch is
 * offered to the current screen first; once accepted it goes to the game, which keeps it as a
 * request until its next frame.
 */
#include "engine/game/FlxG.h"

#include <SDL.h>

#include "engine/app/PageOpener.h"
#include "engine/game/FlxGame.h"

int FlxG::width = 1280;
int FlxG::height = 720;
double FlxG::elapsed = 0;
bool FlxG::fixedTimestep = true;
bool FlxG::autoPause = true;
int FlxG::updateFramerate = 60;
int FlxG::drawFramerate = 60;
FlxRect FlxG::worldBounds;
FlxGame* FlxG::game = nullptr;
SDL_Renderer* FlxG::renderer = nullptr;
CameraFrontEnd FlxG::cameras;
std::shared_ptr<FlxCamera> FlxG::camera;
SoundFrontEnd FlxG::sound;
FlxKeyboard FlxG::keys;
FlxMouse FlxG::mouse;
FlxGamepadManager FlxG::gamepads;
FlxRandom FlxG::random;
FlxSave FlxG::save;

static std::function<void(bool)>& fullscreenHook() {
  static std::function<void(bool)> hook;
  return hook;
}
static bool fullscreenState = false;

bool FlxG::fullscreen() { return fullscreenState; }

void FlxG::setFullscreen(bool on) {
  fullscreenState = on;
  if (fullscreenHook()) fullscreenHook()(on);
}

void FlxG::switchState(std::shared_ptr<FlxState> next) {
  if (!game || !next) return;
  auto current = game->state();
  // A screen that returns false has only postponed the switch: nothing is stored here, so the
  // request must be made again later.
  if (current && !current->switchTo(next)) return;
  game->requestSwitch(std::move(next));
}

std::shared_ptr<FlxState> FlxG::state() { return game ? game->state() : nullptr; }

std::string FlxG::urlWithScheme(const std::string& url) {
  if (url.find("://") != std::string::npos) return url;
  // This form has no "//", so the search above misses it.
  if (url.rfind("mailto:", 0) == 0) return url;
  return "https://" + url;
}

void FlxG::openURL(const std::string& url, const std::string& target) {
  PageOpener::open(urlWithScheme(url));
}
