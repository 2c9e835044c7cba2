#pragma once
// The engine's globals: the game, its clock, cameras, sound, input, save and random source.
#include <memory>
#include <string>

#include "engine/addons/FlxPoint.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/input/FlxGamepad.h"
#include "engine/input/FlxKeyboard.h"
#include "engine/input/FlxMouse.h"
#include "engine/random/FlxRandom.h"
#include "engine/save/FlxSave.h"

class FlxGame;
class FlxState;
struct SDL_Renderer;

class FlxG {
 public:
  static int width;            // logical size
  static int height;
  static double elapsed;       // seconds of the current update
  static bool fixedTimestep;   // until switched off: steps of 1/updateFramerate, at most one a frame
  static bool autoPause;       // pause updates and sounds while the window has no focus
  static bool fullscreen();
  static void setFullscreen(bool on);
  static int updateFramerate;
  static int drawFramerate;
  static FlxRect worldBounds;

  static FlxGame* game;
  static SDL_Renderer* renderer;  // null in logic-only tests

  static CameraFrontEnd cameras;
  static std::shared_ptr<FlxCamera> camera;  // the first camera
  static SoundFrontEnd sound;
  static FlxKeyboard keys;
  static FlxMouse mouse;
  static FlxGamepadManager gamepads;
  static FlxRandom random;
  static FlxSave save;

  // Requests a screen switch; it happens at the start of the next frame.
  static void switchState(std::shared_ptr<FlxState> next);
  static std::shared_ptr<FlxState> state();
  // Opens a page in the system browser; adds "https://" when the address names no scheme.
  static void openURL(const std::string& url, const std::string& target = "_blank");
  static std::string urlWithScheme(const std::string& url);
};
