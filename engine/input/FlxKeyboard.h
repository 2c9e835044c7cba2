#pragma once
// Keyboard state per update step. justPressed/justReleased last exactly one update;
// a press and release between two updates still reads as justPressed once.
// FlxKey::ANY asks about every key. With `enabled` false every query is false, but
// states keep updating. A focused text field holds the keyboard: while it does, every
// query is false for everybody else, and the field reads its keys through fieldJustPressed.
#include <string>
#include <vector>

#include "engine/input/FlxInputStates.h"
#include "engine/input/FlxKey.h"

class FlxKeyboard {
 public:
  bool enabled = true;

  bool pressed(FlxKey key) const;
  bool justPressed(FlxKey key) const;
  bool justReleased(FlxKey key) const;
  bool anyPressed(const std::vector<FlxKey>& keys) const;
  bool anyJustPressed(const std::vector<FlxKey>& keys) const;
  bool anyJustReleased(const std::vector<FlxKey>& keys) const;
  // The first key that went down this step, or NONE.
  FlxKey firstJustPressed() const;
  // Text typed in this step (UTF-8, after the keyboard layout), for text fields.
  const std::string& typed() const { return typed_; }

  void holdFor(const void* field) { holder_ = field; }
  void letGo(const void* field) {
    if (holder_ == field) holder_ = nullptr;
  }
  bool heldByField() const { return holder_ != nullptr; }
  bool fieldJustPressed(const void* field, FlxKey key) const;

  // Event intake (SDL events or scripted input) and the per-update step.
  void onKeyDown(FlxKey key);
  void onKeyUp(FlxKey key);
  void onText(const std::string& text) { typedPending_ += text; }
  void update();   // call once at the start of each engine update
  void reset();    // all keys up (screen switch, focus loss)

 private:
  static constexpr int kCount = 256;
  bool any(FlxKey key, bool (FlxInputStates::*query)(int) const) const;
  FlxInputStates states_{kCount};
  std::string typed_, typedPending_;
  const void* holder_ = nullptr;
};
