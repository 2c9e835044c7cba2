/*
 * Turns raw down and up events into per-step states, in two layers. An incoming event flips a
 * physical flag at once and queues an edge; the step update first ages last step's edges, then
 * applies queued ones in arrival order. Queries read the applied states, so between two updates
 * their answers change only through a reset.
 */
#include "engine/input/FlxInputStates.h"

#include <algorithm>

FlxInputStates::FlxInputStates(size_t count) : states_(count, FlxInputState::RELEASED), physical_(count, false) {}

// An id outside the bank, such as -1, reads as RELEASED, so the queries built on this need no
// range check.
FlxInputState FlxInputStates::state(int id) const { return valid(id) ? states_[id] : FlxInputState::RELEASED; }

bool FlxInputStates::pressed(int id) const {
  auto s = state(id);
  return s == FlxInputState::PRESSED || s == FlxInputState::JUST_PRESSED;
}
bool FlxInputStates::justPressed(int id) const { return state(id) == FlxInputState::JUST_PRESSED; }
bool FlxInputStates::justReleased(int id) const { return state(id) == FlxInputState::JUST_RELEASED; }

bool FlxInputStates::anyPressed() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](FlxInputState s) { return s == FlxInputState::PRESSED || s == FlxInputState::JUST_PRESSED; });
}
bool FlxInputStates::anyJustPressed() const {
  return std::find(states_.begin(), states_.end(), FlxInputState::JUST_PRESSED) != states_.end();
}
bool FlxInputStates::anyJustReleased() const {
  return std::find(states_.begin(), states_.end(), FlxInputState::JUST_RELEASED) != states_.end();
}

void FlxInputStates::press(int id) {
  // Compares with the physical flag, not the applied state, because an earlier edge of this id may
  // still be queued. The range check here is what lets update() index by edge.id without one.
  if (!valid(id) || physical_[id]) return;
  physical_[id] = true;
  pending_.push_back({id, true});
}

void FlxInputStates::release(int id) {
  if (!valid(id) || !physical_[id]) return;
  physical_[id] = false;
  pending_.push_back({id, false});
}

bool FlxInputStates::apply(const Edge& edge) {
  FlxInputState& s = states_[edge.id];
  bool isDown = s == FlxInputState::PRESSED || s == FlxInputState::JUST_PRESSED;
  if (edge.down == isDown) return false;
  s = edge.down ? FlxInputState::JUST_PRESSED : FlxInputState::JUST_RELEASED;
  return true;
}

void FlxInputStates::update() {
  // Ageing comes first; after the queue it would turn a fresh JUST_PRESSED into PRESSED before
  // anyone could read it.
  for (auto& s : states_) {
    if (s == FlxInputState::JUST_PRESSED) s = FlxInputState::PRESSED;
    else if (s == FlxInputState::JUST_RELEASED) s = FlxInputState::RELEASED;
  }
  firstJustPressed_ = -1;
  // One edge per id per step; later edges of a touched id wait, in order, for the next step.
  std::vector<bool> touched(states_.size(), false);
  std::vector<Edge> later;
  for (const Edge& edge : pending_) {
    if (touched[edge.id]) {
      // Down, up, down on one id takes three updates: JUST_PRESSED, JUST_RELEASED, then
      // JUST_PRESSED again.
      later.push_back(edge);
      continue;
    }
    if (!apply(edge)) continue;
    touched[edge.id] = true;
    if (edge.down && firstJustPressed_ < 0) firstJustPressed_ = edge.id;
  }
  pending_ = std::move(later);
}

void FlxInputStates::reset() {
  std::fill(states_.begin(), states_.end(), FlxInputState::RELEASED);
  std::fill(physical_.begin(), physical_.end(), false);
  pending_.clear();
  firstJustPressed_ = -1;
}
