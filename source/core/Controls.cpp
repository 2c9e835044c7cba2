/*
 * Maps keys and gamepad buttons to the named actions that the game polls. The constructor creates
 * the actions and then binds the key table of the chosen scheme; gamepads are added later by id.
 * Binding and unbinding both go through forEachBound, which knows the actions behind each control
 * and the trigger each one needs. Every input lives in its action's own list, so removing a device
 * means walking those lists and picking out its entries.
 */
#include "core/Controls.h"

#include <algorithm>
#include <utility>

namespace {

using KeyRow = std::pair<Control, std::vector<FlxKey>>;
using ButtonRow = std::pair<Control, std::vector<FlxGamepadInputID>>;

// Rows in binding order.
const std::vector<KeyRow>& keyTable(const KeyboardScheme& scheme) {
  using K = FlxKey;
  // A key may serve several controls: ENTER is both ACCEPT and PAUSE here, and ESCAPE both BACK
  // and PAUSE, so one press fires both actions. No table here has a CHEAT row, so that action gets
  // its inputs only from explicit bind calls.
  static const std::vector<KeyRow> solo = {
      {Control::UP, {K::J, K::UP}},       {Control::DOWN, {K::F, K::DOWN}},
      {Control::LEFT, {K::D, K::LEFT}},   {Control::RIGHT, {K::K, K::RIGHT}},
      {Control::ACCEPT, {K::Z, K::SPACE, K::ENTER}},
      {Control::BACK, {K::BACKSPACE, K::ESCAPE}},
      {Control::PAUSE, {K::P, K::ENTER, K::ESCAPE}},
      {Control::RESET, {K::R}}};
  // This half has no PAUSE row; in the duo scheme only the second table binds it. The arrow keys
  // appear in both halves, so an arrow press reaches both players' sets when both are in use.
  static const std::vector<KeyRow> duoFirst = {
      {Control::UP, {K::W, K::UP}},       {Control::DOWN, {K::S, K::DOWN}},
      {Control::LEFT, {K::A, K::LEFT}},   {Control::RIGHT, {K::D, K::RIGHT}},
      {Control::ACCEPT, {K::G, K::Z, K::SPACE, K::ENTER}},
      {Control::BACK, {K::BACKSPACE, K::ESCAPE}},
      {Control::RESET, {K::R}}};
  static const std::vector<KeyRow> duoSecond = {
      {Control::UP, {K::UP}},     {Control::DOWN, {K::DOWN}}, {Control::LEFT, {K::LEFT}},
      {Control::RIGHT, {K::RIGHT}}, {Control::ACCEPT, {K::O}}, {Control::BACK, {K::P}},
      {Control::PAUSE, {K::ENTER}}, {Control::RESET, {K::BACKSPACE}}};
  // Serves every other kind. With no rows, switching to such a scheme with reset leaves the set
  // without keyboard inputs.
  static const std::vector<KeyRow> none;
  switch (scheme.kind()) {
    case KeyboardScheme::Kind::Solo: return solo;
    case KeyboardScheme::Kind::Duo: return scheme.first() ? duoFirst : duoSecond;
    default: return none;
  }
}

const std::vector<ButtonRow>& defaultGamepadTable() {
  using B = FlxGamepadInputID;
  // Directions answer to both the D-pad and the left stick, whose digital inputs are bound like
  // buttons.
  static const std::vector<ButtonRow> table = {
      {Control::UP, {B::DPAD_UP, B::LEFT_STICK_DIGITAL_UP}},
      {Control::DOWN, {B::DPAD_DOWN, B::LEFT_STICK_DIGITAL_DOWN}},
      {Control::LEFT, {B::DPAD_LEFT, B::LEFT_STICK_DIGITAL_LEFT}},
      {Control::RIGHT, {B::DPAD_RIGHT, B::LEFT_STICK_DIGITAL_RIGHT}},
      {Control::ACCEPT, {B::A}},
      {Control::BACK, {B::B}},
      {Control::PAUSE, {B::START}},
      {Control::RESET, {B::Y}}};
  return table;
}

// Walks from last to first so removal keeps the remaining indices valid.
template <typename Pred>
void removeInputsIf(FlxActionDigital& action, Pred pred) {
  // The test reads i before lowering it, so the unsigned index never wraps inside the body: three
  // inputs are visited as 2, 1, 0.
  for (size_t i = action.inputs.size(); i-- > 0;)
    if (pred(action.inputs[i])) action.removeInput(i);
}

bool isGamepadInput(const FlxActionInput& input, int id) {
  return input.device == FlxInputDevice::GAMEPAD && (id == -1 || input.deviceID == id);
}

}  // namespace

// All actions have to exist before the scheme is set, because binding dereferences their pointers.
// Nothing is bound yet, so the scheme is applied without a reset.
Controls::Controls(const std::string& name, KeyboardScheme scheme) : FlxActionSet(name) {
  _up = makeAction("up");
  _left = makeAction("left");
  _right = makeAction("right");
  _down = makeAction("down");
  _upP = makeAction("up-press");
  _leftP = makeAction("left-press");
  _rightP = makeAction("right-press");
  _downP = makeAction("down-press");
  _upR = makeAction("up-release");
  _leftR = makeAction("left-release");
  _rightR = makeAction("right-release");
  _downR = makeAction("down-release");
  _accept = makeAction("accept");
  _back = makeAction("back");
  _pause = makeAction("pause");
  _reset = makeAction("reset");
  _cheat = makeAction("cheat");
  setKeyboardScheme(scheme, false);
}

// The action set, byName and the returned member share one object, so a binding made through any
// of them shows in the others. Names have to be unique, since a repeated one would replace the
// earlier byName entry.
std::shared_ptr<FlxActionDigital> Controls::makeAction(const std::string& actionName) {
  auto action = std::make_shared<FlxActionDigital>(actionName);
  add(action);
  byName[actionName] = action;
  return action;
}

// A direction feeds three actions, the other controls one. Binding J to UP therefore adds it to
// "up" as PRESSED, to "up-press" as JUST_PRESSED and to "up-release" as JUST_RELEASED.
void Controls::forEachBound(Control control, const BoundAction& func) const {
  const auto lane = [&](const auto& held, const auto& pressed, const auto& released) {
    func(*held, FlxInputState::PRESSED);
    func(*pressed, FlxInputState::JUST_PRESSED);
    func(*released, FlxInputState::JUST_RELEASED);
  };
  switch (control) {
    case Control::UP: lane(_up, _upP, _upR); break;
    case Control::LEFT: lane(_left, _leftP, _leftR); break;
    case Control::RIGHT: lane(_right, _rightP, _rightR); break;
    case Control::DOWN: lane(_down, _downP, _downR); break;
    case Control::RESET: func(*_reset, FlxInputState::JUST_PRESSED); break;
    case Control::ACCEPT: func(*_accept, FlxInputState::JUST_PRESSED); break;
    case Control::BACK: func(*_back, FlxInputState::JUST_PRESSED); break;
    case Control::PAUSE: func(*_pause, FlxInputState::JUST_PRESSED); break;
    case Control::CHEAT: func(*_cheat, FlxInputState::JUST_PRESSED); break;
  }
}

// Without reset the new rows join the keys already bound, so keys of the old scheme keep working.
void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
  if (reset) removeKeyboard();
  keyboardScheme = scheme;
  for (const auto& [control, keys] : keyTable(scheme)) bindKeys(control, keys);
}

void Controls::addDefaultGamepad(int id) {
  gamepadsAdded.push_back(id);
  for (const auto& [control, buttons] : defaultGamepadTable()) bindButtons(control, id, buttons);
}

void Controls::removeKeyboard() {
  for (auto& action : digitalActions)
    removeInputsIf(*action, [](const FlxActionInput& input) { return input.device == FlxInputDevice::KEYBOARD; });
}

void Controls::removeGamepad(int id) {
  for (auto& action : digitalActions)
    removeInputsIf(*action, [id](const FlxActionInput& input) { return isGamepadInput(input, id); });
  // The id may never have been added through addDefaultGamepad, for instance when only bindButtons
  // was used, so a missing entry is fine.
  auto entry = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id);
  if (entry != gamepadsAdded.end()) gamepadsAdded.erase(entry);
}

void Controls::bindKeys(Control control, const std::vector<FlxKey>& keys) {
  forEachBound(control, [&](FlxActionDigital& action, FlxInputState trigger) {
    for (FlxKey key : keys) action.addKey(key, trigger);
  });
}

// Touches only this control's actions: unbinding ENTER from ACCEPT leaves it working for PAUSE.
void Controls::unbindKeys(Control control, const std::vector<FlxKey>& keys) {
  forEachBound(control, [&](FlxActionDigital& action, FlxInputState) {
    removeInputsIf(action, [&](const FlxActionInput& input) {
      // inputID is a bare number, so the device is checked before it is read as a key; otherwise a
      // gamepad button with the same number could match.
      return input.device == FlxInputDevice::KEYBOARD &&
             std::find(keys.begin(), keys.end(), static_cast<FlxKey>(input.inputID)) != keys.end();
    });
  });
}

void Controls::bindButtons(Control control, int id, const std::vector<FlxGamepadInputID>& buttons) {
  forEachBound(control, [&](FlxActionDigital& action, FlxInputState trigger) {
    for (FlxGamepadInputID button : buttons) action.addGamepad(button, trigger, id);
  });
}

void Controls::unbindButtons(Control control, int id, const std::vector<FlxGamepadInputID>& buttons) {
  forEachBound(control, [&](FlxActionDigital& action, FlxInputState) {
    removeInputsIf(action, [&](const FlxActionInput& input) {
      return isGamepadInput(input, id) &&
             std::find(buttons.begin(), buttons.end(), static_cast<FlxGamepadInputID>(input.inputID)) !=
                 buttons.end();
    });
  });
}

// Directions yield the held action, not its press or release variant. CHEAT leaves the switch so
// that every path ends in a return.
FlxActionDigital& Controls::getActionFromControl(Control control) const {
  switch (control) {
    case Control::UP: return *_up;
    case Control::LEFT: return *_left;
    case Control::RIGHT: return *_right;
    case Control::DOWN: return *_down;
    case Control::RESET: return *_reset;
    case Control::ACCEPT: return *_accept;
    case Control::BACK: return *_back;
    case Control::PAUSE: return *_pause;
    case Control::CHEAT: break;
  }
  return *_cheat;
}

bool Controls::checkByName(const std::string& name) {
  // Uses find, since indexing the map would insert a null action for an unknown name.
  auto it = byName.find(name);
  return it != byName.end() && it->second->check();
}
