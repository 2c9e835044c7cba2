#pragma once
// One player's input action set: seventeen digital actions fed by the key table of a
// keyboard scheme and by the default gamepad table, bound per gamepad id.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Control.h"
#include "core/Device.h"
#include "core/KeyboardScheme.h"
#include "engine/input/FlxAction.h"

class Controls : public FlxActionSet {
 public:
  explicit Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::None());

  // Held.
  bool UP() { return _up->check(); }
  bool LEFT() { return _left->check(); }
  bool RIGHT() { return _right->check(); }
  bool DOWN() { return _down->check(); }
  // Pressed this frame.
  bool UP_P() { return _upP->check(); }
  bool LEFT_P() { return _leftP->check(); }
  bool RIGHT_P() { return _rightP->check(); }
  bool DOWN_P() { return _downP->check(); }
  // Released this frame.
  bool UP_R() { return _upR->check(); }
  bool LEFT_R() { return _leftR->check(); }
  bool RIGHT_R() { return _rightR->check(); }
  bool DOWN_R() { return _downR->check(); }
  // Menu actions, pressed this frame.
  bool ACCEPT() { return _accept->check(); }
  bool BACK() { return _back->check(); }
  bool PAUSE() { return _pause->check(); }
  bool RESET() { return _reset->check(); }
  bool CHEAT() { return _cheat->check(); }

  // With reset, every keyboard input goes first; gamepad inputs always stay.
  void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
  // Appends the default button table for gamepad `id`, even when it is already bound.
  void addDefaultGamepad(int id);
  void removeKeyboard();
  // Every input of gamepad `id` (-1: of every gamepad), then its first entry in gamepadsAdded.
  void removeGamepad(int id = -1);

  void bindKeys(Control control, const std::vector<FlxKey>& keys);
  void unbindKeys(Control control, const std::vector<FlxKey>& keys);
  void bindButtons(Control control, int id, const std::vector<FlxGamepadInputID>& buttons);
  // id -1 matches every gamepad.
  void unbindButtons(Control control, int id, const std::vector<FlxGamepadInputID>& buttons);

  // The control's held or pressed-this-frame action.
  FlxActionDigital& getActionFromControl(Control control) const;
  // False for a name no action carries.
  bool checkByName(const std::string& name);

  std::map<std::string, std::shared_ptr<FlxActionDigital>> byName;
  std::vector<int> gamepadsAdded;
  KeyboardScheme keyboardScheme = KeyboardScheme::None();

 private:
  using BoundAction = std::function<void(FlxActionDigital& action, FlxInputState trigger)>;
  // The actions a control feeds, each with its trigger.
  void forEachBound(Control control, const BoundAction& func) const;
  std::shared_ptr<FlxActionDigital> makeAction(const std::string& actionName);

  std::shared_ptr<FlxActionDigital> _up, _left, _right, _down;
  std::shared_ptr<FlxActionDigital> _upP, _leftP, _rightP, _downP;
  std::shared_ptr<FlxActionDigital> _upR, _leftR, _rightR, _downR;
  std::shared_ptr<FlxActionDigital> _accept, _back, _pause, _reset, _cheat;
};
