/*
 * Answers key queries from a bank of input states in which the key id itself is the index. The
 * general queries pass through one gate that checks the enabled flag and the holding field, and
 * the list versions inherit it by calling the single-key ones. Key events and typed text gather
 * between steps and reach the readers in update.
 */
#include "engine/input/FlxKeyboard.h"

bool FlxKeyboard::any(FlxKey key, bool (FlxInputStates::*query)(int) const) const {
  if (!enabled || holder_ || key == FlxKey::NONE) return false;
  // ANY is -2 and so no index; it goes on to the scan, where one matching key is enough.
  if (key != FlxKey::ANY) return (states_.*query)(static_cast<int>(key));
  for (int id = 0; id < kCount; ++id)
    if ((states_.*query)(id)) return true;
  return false;
}

bool FlxKeyboard::pressed(FlxKey key) const { return any(key, &FlxInputStates::pressed); }
bool FlxKeyboard::justPressed(FlxKey key) const { return any(key, &FlxInputStates::justPressed); }
bool FlxKeyboard::justReleased(FlxKey key) const { return any(key, &FlxInputStates::justReleased); }

bool FlxKeyboard::fieldJustPressed(const void* field, FlxKey key) const {
  // Without the null test, a null field would equal an empty holder_ and could read keys that
  // nobody holds.
  if (!enabled || !field || holder_ != field || key == FlxKey::NONE || key == FlxKey::ANY) return false;
  return states_.justPressed(static_cast<int>(key));
}

bool FlxKeyboard::anyPressed(const std::vector<FlxKey>& keys) const {
  for (FlxKey key : keys)
    if (pressed(key)) return true;
  return false;
}

bool FlxKeyboard::anyJustPressed(const std::vector<FlxKey>& keys) const {
  for (FlxKey key : keys)
    if (justPressed(key)) return true;
  return false;
}

bool FlxKeyboard::anyJustReleased(const std::vector<FlxKey>& keys) const {
  for (FlxKey key : keys)
    if (justReleased(key)) return true;
  return false;
}

FlxKey FlxKeyboard::firstJustPressed() const {
  if (!enabled || holder_ || states_.firstJustPressed() < 0) return FlxKey::NONE;
  return static_cast<FlxKey>(states_.firstJustPressed());
}

void FlxKeyboard::onKeyDown(FlxKey key) { states_.press(static_cast<int>(key)); }
void FlxKeyboard::onKeyUp(FlxKey key) { states_.release(static_cast<int>(key)); }
void FlxKeyboard::update() {
  states_.update();
  typed_ = std::move(typedPending_);
  // A moved-from string has unspecified contents, so this clear keeps old text from being typed
  // again.
  typedPending_.clear();
}
void FlxKeyboard::reset() {
  states_.reset();
  typed_.clear();
  typedPending_.clear();
}
