/*
 * Maps SDL controller events to engine buttons and keeps the list of connected pads. Events find
 * their controller by SDL's instance id, which leads to a small pad id and from there to the pad
 * whose button states change. Stick and trigger motion is turned into button presses, so queries
 * treat it like any other button. The pad list stays sorted by id, which the search for a free id
 * and the choice of the first pad rely on. The manager owns the SDL handles, while pads are shared
 * and may outlive their connection.
 */
#include "engine/input/FlxGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace {

struct NamedButton {
  FlxGamepadInputID id;
  const char* name;
};

// Searched from the top by name(); a button without an entry here gets an empty name.
constexpr NamedButton kNamedButtons[] = {
    {FlxGamepadInputID::ANY, "ANY"},
    {FlxGamepadInputID::NONE, "NONE"},
    {FlxGamepadInputID::A, "A"},
    {FlxGamepadInputID::B, "B"},
    {FlxGamepadInputID::X, "X"},
    {FlxGamepadInputID::Y, "Y"},
    {FlxGamepadInputID::LEFT_SHOULDER, "LEFT_SHOULDER"},
    {FlxGamepadInputID::RIGHT_SHOULDER, "RIGHT_SHOULDER"},
    {FlxGamepadInputID::BACK, "BACK"},
    {FlxGamepadInputID::START, "START"},
    {FlxGamepadInputID::LEFT_STICK_CLICK, "LEFT_STICK_CLICK"},
    {FlxGamepadInputID::RIGHT_STICK_CLICK, "RIGHT_STICK_CLICK"},
    {FlxGamepadInputID::GUIDE, "GUIDE"},
    {FlxGamepadInputID::DPAD_UP, "DPAD_UP"},
    {FlxGamepadInputID::DPAD_DOWN, "DPAD_DOWN"},
    {FlxGamepadInputID::DPAD_LEFT, "DPAD_LEFT"},
    {FlxGamepadInputID::DPAD_RIGHT, "DPAD_RIGHT"},
    {FlxGamepadInputID::LEFT_TRIGGER, "LEFT_TRIGGER"},
    {FlxGamepadInputID::RIGHT_TRIGGER, "RIGHT_TRIGGER"},
    {FlxGamepadInputID::LEFT_STICK_DIGITAL_UP, "LEFT_STICK_DIGITAL_UP"},
    {FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT, "LEFT_STICK_DIGITAL_RIGHT"},
    {FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN, "LEFT_STICK_DIGITAL_DOWN"},
    {FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT, "LEFT_STICK_DIGITAL_LEFT"},
};

// The negative and positive digital buttons of an axis, NONE where the axis has none.
struct AxisButtons {
  FlxGamepadInputID negative, positive;
};

// Axes not listed, such as those of the right stick, produce no digital buttons.
AxisButtons buttonsOfAxis(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return {FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT, FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT};
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
      return {FlxGamepadInputID::LEFT_STICK_DIGITAL_UP, FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return {FlxGamepadInputID::NONE, FlxGamepadInputID::LEFT_TRIGGER};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return {FlxGamepadInputID::NONE, FlxGamepadInputID::RIGHT_TRIGGER};
    default:
      return {FlxGamepadInputID::NONE, FlxGamepadInputID::NONE};
  }
}

}  // namespace

namespace FlxGamepadInputIDs {

std::string name(FlxGamepadInputID button) {
  for (const auto& entry : kNamedButtons)
    if (entry.id == button) return entry.name;
  return "";
}

// Buttons without a counterpart give nullopt, which makes the event handler ignore them.
std::optional<FlxGamepadInputID> fromSDLButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return FlxGamepadInputID::A;
    case SDL_CONTROLLER_BUTTON_B: return FlxGamepadInputID::B;
    case SDL_CONTROLLER_BUTTON_X: return FlxGamepadInputID::X;
    case SDL_CONTROLLER_BUTTON_Y: return FlxGamepadInputID::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return FlxGamepadInputID::BACK;
    case SDL_CONTROLLER_BUTTON_GUIDE: return FlxGamepadInputID::GUIDE;
    case SDL_CONTROLLER_BUTTON_START: return FlxGamepadInputID::START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return FlxGamepadInputID::LEFT_STICK_CLICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return FlxGamepadInputID::RIGHT_STICK_CLICK;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return FlxGamepadInputID::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return FlxGamepadInputID::RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return FlxGamepadInputID::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return FlxGamepadInputID::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return FlxGamepadInputID::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return FlxGamepadInputID::DPAD_RIGHT;
    default: return std::nullopt;
  }
}

}  // namespace FlxGamepadInputIDs

// --- FlxGamepad ---

bool FlxGamepad::query(FlxGamepadInputID button, bool (FlxInputStates::*test)(int) const) const {
  // A disconnected pad answers false to every query, justReleased included.
  if (!connected || button == FlxGamepadInputID::NONE) return false;
  if (button != FlxGamepadInputID::ANY) return (states_.*test)(static_cast<int>(button));
  // ANY has no state of its own, so each id below kCount is tested. Each test stands alone:
  // justReleased(ANY) can be true while another button is still held.
  for (int id = 0; id < kCount; ++id)
    if ((states_.*test)(id)) return true;
  return false;
}

bool FlxGamepad::pressed(FlxGamepadInputID button) const { return query(button, &FlxInputStates::pressed); }
bool FlxGamepad::justPressed(FlxGamepadInputID button) const { return query(button, &FlxInputStates::justPressed); }
bool FlxGamepad::justReleased(FlxGamepadInputID button) const {
  return query(button, &FlxInputStates::justReleased);
}
bool FlxGamepad::anyJustPressed() const { return connected && states_.anyJustPressed(); }

void FlxGamepad::onButton(FlxGamepadInputID button, bool down) {
  int id = static_cast<int>(button);
  if (down) states_.press(id);
  else states_.release(id);
}

void FlxGamepad::onAxis(int axis, double value) {
  AxisButtons buttons = buttonsOfAxis(axis);
  // Both directions are set on each motion, so a stick thrown from -1 to 1 releases the negative
  // button and presses the positive one in the same call. At 0 both are released, and a value
  // exactly at the threshold counts as released.
  if (buttons.negative != FlxGamepadInputID::NONE) onButton(buttons.negative, value < -kStickThreshold);
  if (buttons.positive != FlxGamepadInputID::NONE) onButton(buttons.positive, value > kStickThreshold);
}

void FlxGamepad::update() { states_.update(); }
void FlxGamepad::reset() { states_.reset(); }

// --- FlxGamepadManager ---

FlxGamepadManager::~FlxGamepadManager() { closeControllers(); }

int FlxGamepadManager::numActiveGamepads() const { return static_cast<int>(pads_.size()); }

std::shared_ptr<FlxGamepad> FlxGamepadManager::getByID(int id) const {
  for (const auto& pad : pads_)
    if (pad->id == id) return pad;
  return nullptr;
}

std::vector<int> FlxGamepadManager::getActiveGamepadIDs() const {
  std::vector<int> ids;
  for (const auto& pad : pads_) ids.push_back(pad->id);
  return ids;
}

// The front pad is the one with the lowest id, not the one used last.
std::shared_ptr<FlxGamepad> FlxGamepadManager::firstActive() const {
  return pads_.empty() ? nullptr : pads_.front();
}

// Connecting an id already in the list returns the same pad with its state untouched. A new pad
// goes before the first higher id: adding 1 to 0 and 2 gives 0, 1, 2.
std::shared_ptr<FlxGamepad> FlxGamepadManager::connect(int id) {
  if (auto existing = getByID(id)) return existing;
  auto pad = std::make_shared<FlxGamepad>(id);
  auto place = std::find_if(pads_.begin(), pads_.end(), [id](const auto& p) { return p->id > id; });
  pads_.insert(place, pad);
  return pad;
}

void FlxGamepadManager::disconnect(int id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const auto& p) { return p->id == id; });
  if (it == pads_.end()) return;
  // Holders of the pad keep a safe object that reads all buttons up.
  (*it)->connected = false;
  (*it)->reset();
  // Compared before the erase, which makes the iterator invalid.
  if (lastActive == *it) lastActive = nullptr;
  pads_.erase(it);
}

// Relies on the ascending order, where the first mismatch is a gap: ids 0, 1, 3 give 2, and no
// pads give 0. A pad plugged in again can so take over a freed id.
int FlxGamepadManager::lowestFreeID() const {
  int id = 0;
  for (const auto& pad : pads_) {
    if (pad->id != id) break;
    ++id;
  }
  return id;
}

// Returns true for each event type handled here, even when the event changes nothing, and false
// for the rest.
bool FlxGamepadManager::handleSDLEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, which is a device index; the other controller events carry the
      // instance id, so that is looked up and used as the key.
      SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
      if (!handle) return true;
      int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
      if (controllers_.count(instance)) {  // SDL reports pads present at start-up twice
        // SDL counts the opens of a controller, so this gives back only the extra one and the
        // stored handle stays usable.
        SDL_GameControllerClose(handle);
        return true;
      }
      int padID = lowestFreeID();
      // From here the map owns the handle, until the device is removed or closeControllers() runs.
      controllers_[instance] = {handle, padID};
      connect(padID);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(event.cdevice.which);
      if (it == controllers_.end()) return true;
      // The pad id and the handle are both read from the entry, so it is erased last.
      disconnect(it->second.padID);
      SDL_GameControllerClose(it->second.handle);
      controllers_.erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = controllers_.find(event.cbutton.which);
      auto button = FlxGamepadInputIDs::fromSDLButton(event.cbutton.button);
      // Events from a controller that was not opened, or from an unmapped button, are dropped.
      if (it == controllers_.end() || !button) return true;
      if (auto pad = getByID(it->second.padID)) pad->onButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = controllers_.find(event.caxis.which);
      if (it == controllers_.end()) return true;
      // SDL axis values run from -32768 to 32767, so the lowest would give slightly less than -1
      // without the clamp.
      double value = std::clamp(event.caxis.value / 32767.0, -1.0, 1.0);
      if (auto pad = getByID(it->second.padID)) pad->onAxis(event.caxis.axis, value);
      return true;
    }
    default:
      return false;
  }
}

// Each pad's states are updated before it is asked for new presses. If several pads have one in
// the same update, the one with the highest id becomes lastActive.
void FlxGamepadManager::update() {
  for (const auto& pad : pads_) {
    pad->update();
    if (pad->anyJustPressed()) lastActive = pad;
  }
}

// Resets button states only; the pads stay connected and lastActive is kept.
void FlxGamepadManager::reset() {
  for (const auto& pad : pads_) pad->reset();
}

void FlxGamepadManager::closeControllers() {
  // SDL may already be shut down when the engine's statics are destroyed at exit.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (auto& entry : controllers_) SDL_GameControllerClose(entry.second.handle);
  // Emptied even when SDL is already down, so a later call, such as the destructor's, finds no
  // handle to close again.
  controllers_.clear();
}
