#pragma once
// Digital actions fed by keys and gamepad buttons. check() is evaluated at most once
// per frame, so every read within one frame gives the same answer.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/FlxGamepad.h"
#include "engine/input/FlxInputStates.h"
#include "engine/input/FlxKey.h"

enum class FlxInputDevice { KEYBOARD, GAMEPAD, MOUSE };

// The input frame number that action results are cached by. The game loop calls
// advance() once per update step, right after updating the input devices.
class FlxInputFrame {
 public:
  static long long current() { return frame_; }
  static void advance() { ++frame_; }

 private:
  static inline long long frame_ = 0;
};

// One binding; it reads FlxG.keys or FlxG.gamepads. A binding to a pad that is not
// connected never triggers.
struct FlxActionInput {
  FlxInputDevice device;
  int inputID;                 // FlxKey or FlxGamepadInputID
  FlxInputState trigger;       // RELEASED and PRESSED include their JUST_ forms
  int deviceID = -1;           // gamepad id (-1 any; -2 first active)
  bool check() const;
};

class FlxActionDigital {
 public:
  explicit FlxActionDigital(std::string name = "") : name(std::move(name)) {}
  std::string name;
  // In binding order; the same binding may appear twice.
  std::vector<FlxActionInput> inputs;

  FlxActionDigital& addKey(FlxKey key, FlxInputState trigger);
  FlxActionDigital& addGamepad(FlxGamepadInputID button, FlxInputState trigger, int gamepadID = -1);
  void removeInput(size_t index);   // an index past the end does nothing
  void removeAll();
  // True when at least one input is in its trigger state. The first call in a frame
  // decides; later calls in that frame repeat it, whatever changed meanwhile.
  bool check();

 private:
  long long checkedFrame_ = -1;
  bool lastResult_ = false;
};

class FlxActionSet {
 public:
  explicit FlxActionSet(std::string name = "") : name(std::move(name)) {}
  virtual ~FlxActionSet() = default;
  std::string name;
  std::vector<std::shared_ptr<FlxActionDigital>> digitalActions;
  void add(std::shared_ptr<FlxActionDigital> action) { digitalActions.push_back(std::move(action)); }
  // Evaluates every action for the current frame.
  virtual void update();
};
