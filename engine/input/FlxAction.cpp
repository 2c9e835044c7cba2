/*
 * Turns the current keyboard and gamepad state into yes or no answers for actions. Each binding
 * reads its device, reduces the button to one of four states and compares that with its trigger.
 * An action is true when one of its bindings matches, and it caches that answer under the current
 * input frame number. The devices must therefore be updated and the frame advanced before actions
 * are checked.
 */
#include "engine/input/FlxAction.h"

#include "engine/game/FlxG.h"

namespace {

// A trigger of PRESSED or RELEASED also accepts the matching JUST_ state, while a JUST_ trigger
// accepts only itself.
bool inState(FlxInputState state, FlxInputState trigger) {
  switch (trigger) {
    case FlxInputState::JUST_PRESSED: return state == FlxInputState::JUST_PRESSED;
    case FlxInputState::JUST_RELEASED: return state == FlxInputState::JUST_RELEASED;
    case FlxInputState::PRESSED:
      return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED;
    case FlxInputState::RELEASED:
      return state == FlxInputState::RELEASED || state == FlxInputState::JUST_RELEASED;
  }
  return false;
}

FlxInputState keyState(FlxKey key) {
  const FlxKeyboard& keys = FlxG::keys;
  // The JUST_ forms are asked first, so the frame of a change is not reported as plain PRESSED or
  // RELEASED.
  if (keys.justPressed(key)) return FlxInputState::JUST_PRESSED;
  if (keys.justReleased(key)) return FlxInputState::JUST_RELEASED;
  return keys.pressed(key) ? FlxInputState::PRESSED : FlxInputState::RELEASED;
}

FlxInputState buttonState(const FlxGamepad& pad, FlxGamepadInputID button) {
  if (pad.justPressed(button)) return FlxInputState::JUST_PRESSED;
  if (pad.justReleased(button)) return FlxInputState::JUST_RELEASED;
  return pad.pressed(button) ? FlxInputState::PRESSED : FlxInputState::RELEASED;
}

bool gamepadInputTriggers(const FlxActionInput& input) {
  auto button = static_cast<FlxGamepadInputID>(input.inputID);
  const FlxGamepadManager& pads = FlxG::gamepads;
  // With any pad allowed, one match is enough: a RELEASED trigger fires if a single pad has the
  // button up, even while another holds it. Without pads the result is false.
  if (input.deviceID == -1) {
    for (int id : pads.getActiveGamepadIDs())
      if (inState(buttonState(*pads.getByID(id), button), input.trigger)) return true;
    return false;
  }
  auto pad = input.deviceID == -2 ? pads.firstActive() : pads.getByID(input.deviceID);
  return pad && inState(buttonState(*pad, button), input.trigger);
}

}  // namespace

bool FlxActionInput::check() const {
  switch (device) {
    case FlxInputDevice::KEYBOARD: return inState(keyState(static_cast<FlxKey>(inputID)), trigger);
    case FlxInputDevice::GAMEPAD: return gamepadInputTriggers(*this);
    case FlxInputDevice::MOUSE: return false;  // no action binds mouse buttons
  }
  return false;
}

FlxActionDigital& FlxActionDigital::addKey(FlxKey key, FlxInputState trigger) {
  inputs.push_back({FlxInputDevice::KEYBOARD, static_cast<int>(key), trigger, -1});
  return *this;
}

FlxActionDigital& FlxActionDigital::addGamepad(FlxGamepadInputID button, FlxInputState trigger, int gamepadID) {
  inputs.push_back({FlxInputDevice::GAMEPAD, static_cast<int>(button), trigger, gamepadID});
  return *this;
}

void FlxActionDigital::removeInput(size_t index) {
  if (index < inputs.size()) inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(index));
}

void FlxActionDigital::removeAll() { inputs.clear(); }

// checkedFrame_ starts at -1 and frames at 0, so the first call evaluates. A binding added after
// the check counts from the next frame.
bool FlxActionDigital::check() {
  long long frame = FlxInputFrame::current();
  if (checkedFrame_ == frame) return lastResult_;
  checkedFrame_ = frame;
  lastResult_ = false;
  for (const auto& input : inputs) {
    if (input.check()) {
      lastResult_ = true;
      break;
    }
  }
  return lastResult_;
}

// Evaluating every action here fixes its answer for the frame, even if nobody asks until later.
// Entries must not be null.
void FlxActionSet::update() {
  for (const auto& action : digitalActions) action->check();
}
