#pragma once
// Gamepads over SDL game controllers. Button ids follow the game's table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FlxInputStates.h"

union SDL_Event;
struct _SDL_GameController;

enum class FlxGamepadInputID : int {
  NONE = -1, ANY = -2,
  A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5, BACK = 6, START = 7,
  LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9, GUIDE = 10,
  DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14,
  LEFT_TRIGGER = 15, RIGHT_TRIGGER = 16,
  LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35, LEFT_STICK_DIGITAL_DOWN = 36,
  LEFT_STICK_DIGITAL_LEFT = 37,
};

namespace FlxGamepadInputIDs {
std::string name(FlxGamepadInputID button);           // "A", "DPAD_UP", ...; "" for an id without a name
std::optional<FlxGamepadInputID> fromSDLButton(int sdlButton);  // SDL_GameControllerButton to our id
}  // namespace FlxGamepadInputIDs

class FlxGamepad {
 public:
  explicit FlxGamepad(int id) : id(id) {}
  const int id;
  bool connected = true;
  // Stick and trigger deflection (0..1) past which the digital buttons count as down.
  static constexpr double kStickThreshold = 0.5;

  // ANY asks about every button.
  bool pressed(FlxGamepadInputID button) const;
  bool justPressed(FlxGamepadInputID button) const;
  bool justReleased(FlxGamepadInputID button) const;
  bool anyJustPressed() const;

  void onButton(FlxGamepadInputID button, bool down);
  void onAxis(int axis, double value);  // SDL axis index, -1..1
  void update();
  void reset();

 private:
  static constexpr int kCount = 64;
  bool query(FlxGamepadInputID button, bool (FlxInputStates::*test)(int) const) const;
  FlxInputStates states_{kCount};
};

// FlxG.gamepads
class FlxGamepadManager {
 public:
  FlxGamepadManager() = default;
  FlxGamepadManager(const FlxGamepadManager&) = delete;
  FlxGamepadManager& operator=(const FlxGamepadManager&) = delete;
  ~FlxGamepadManager();

  int numActiveGamepads() const;
  std::shared_ptr<FlxGamepad> getByID(int id) const;   // null when absent
  std::vector<int> getActiveGamepadIDs() const;        // ascending
  // The pad that most recently had a button go down; null when none or when it left.
  std::shared_ptr<FlxGamepad> lastActive;
  std::shared_ptr<FlxGamepad> firstActive() const;     // lowest id

  // Device intake: SDL controller events (or a test) add, remove and feed pads.
  std::shared_ptr<FlxGamepad> connect(int id);
  void disconnect(int id);
  // Takes SDL_CONTROLLERDEVICEADDED/REMOVED/BUTTONDOWN/BUTTONUP/AXISMOTION; returns
  // false for any other event. Needs SDL_INIT_GAMECONTROLLER. Pads get the lowest free id.
  bool handleSDLEvent(const SDL_Event& event);
  void update();
  void reset();   // all buttons up on every pad

 private:
  struct OpenController {
    _SDL_GameController* handle;
    int padID;
  };
  int lowestFreeID() const;
  void closeControllers();

  std::vector<std::shared_ptr<FlxGamepad>> pads_;   // sorted by id
  std::map<int, OpenController> controllers_;       // by SDL joystick instance id
};
