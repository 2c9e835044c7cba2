/*
 * Checks gamepad input from three sides: the mapping of SDL button numbers to game ids, the left
 * stick acting as four buttons, and the manager that keeps pads by id. Pads are fed through onAxis
 * and onButton, without hardware. Input is handed over first, then update is called, and the
 * pressed, justPressed and justReleased states are read after that.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/FlxGamepad.h"

namespace {

using ID = FlxGamepadInputID;

// The ids have their own numbering. SDL's START is 6, which is BACK among the game ids, so a plain
// cast would confuse the two; the table pins number and name as well as the mapping.
TEST(GamepadMapping, SdlButtonsToGameIds) {
  struct Case {
    int sdl;
    ID id;
    int code;
    const char* name;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, ID::A, 0, "A"},
      {SDL_CONTROLLER_BUTTON_B, ID::B, 1, "B"},
      {SDL_CONTROLLER_BUTTON_X, ID::X, 2, "X"},
      {SDL_CONTROLLER_BUTTON_Y, ID::Y, 3, "Y"},
      {SDL_CONTROLLER_BUTTON_BACK, ID::BACK, 6, "BACK"},
      {SDL_CONTROLLER_BUTTON_START, ID::START, 7, "START"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, ID::DPAD_UP, 11, "DPAD_UP"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ID::DPAD_DOWN, 12, "DPAD_DOWN"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ID::DPAD_LEFT, 13, "DPAD_LEFT"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ID::DPAD_RIGHT, 14, "DPAD_RIGHT"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ID::LEFT_SHOULDER, 4, "LEFT_SHOULDER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlxGamepadInputIDs::fromSDLButton(c.sdl), c.id);
    EXPECT_EQ(static_cast<int>(c.id), c.code);
    EXPECT_EQ(FlxGamepadInputIDs::name(c.id), c.name);
  }
  // A button without a game id gives an empty optional, and a number without a name gives an empty
  // string.
  EXPECT_EQ(FlxGamepadInputIDs::fromSDLButton(SDL_CONTROLLER_BUTTON_TOUCHPAD), std::nullopt);
  EXPECT_EQ(FlxGamepadInputIDs::name(ID::LEFT_STICK_DIGITAL_LEFT), "LEFT_STICK_DIGITAL_LEFT");
  EXPECT_EQ(FlxGamepadInputIDs::name(static_cast<ID>(40)), "");
}

// SDL's vertical axis is negative upwards, hence -0.9 for up. A value of -0.5 does not yet count
// as pressed, and the right stick must leave these buttons alone.
TEST(GamepadSticks, LeftStickDigitalPastTheThreshold) {
  struct Case {
    int axis;
    double value;
    ID down;  // NONE: no stick button down
    int code;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTY, -0.9, ID::LEFT_STICK_DIGITAL_UP, 34},
      {SDL_CONTROLLER_AXIS_LEFTX, 0.9, ID::LEFT_STICK_DIGITAL_RIGHT, 35},
      {SDL_CONTROLLER_AXIS_LEFTY, 0.9, ID::LEFT_STICK_DIGITAL_DOWN, 36},
      {SDL_CONTROLLER_AXIS_LEFTX, -0.9, ID::LEFT_STICK_DIGITAL_LEFT, 37},
      {SDL_CONTROLLER_AXIS_LEFTX, 0.4, ID::NONE, -1},
      {SDL_CONTROLLER_AXIS_LEFTY, -0.5, ID::NONE, -1},
      {SDL_CONTROLLER_AXIS_RIGHTX, 1.0, ID::NONE, -1},
  };
  const ID stick[] = {ID::LEFT_STICK_DIGITAL_UP, ID::LEFT_STICK_DIGITAL_RIGHT, ID::LEFT_STICK_DIGITAL_DOWN,
                      ID::LEFT_STICK_DIGITAL_LEFT};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.axis) + " " + std::to_string(c.value));
    // A new pad for each row, so no button is held over from the row before and a press shows up
    // as justPressed.
    FlxGamepad pad(0);
    pad.onAxis(c.axis, c.value);
    pad.update();
    // Looks at all four directions, so a press that also sets a neighbour fails; for a NONE row
    // the four must be up.
    for (ID button : stick) EXPECT_EQ(pad.justPressed(button), button == c.down);
    if (c.down != ID::NONE) {
      EXPECT_EQ(static_cast<int>(c.down), c.code);
    }
  }
}

TEST(GamepadSticks, ReturningToCentreReleasesAndCrossingSwaps) {
  FlxGamepad pad(0);
  pad.onAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.8);
  pad.update();
  pad.onAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.7);  // still past: no new edge
  pad.update();
  EXPECT_TRUE(pad.pressed(ID::LEFT_STICK_DIGITAL_LEFT));
  EXPECT_FALSE(pad.justPressed(ID::LEFT_STICK_DIGITAL_LEFT));
  // Jumps from one side to the other without a stop at the centre: a single update has to report
  // both the release of left and the press of right.
  pad.onAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.8);
  pad.update();
  EXPECT_TRUE(pad.justReleased(ID::LEFT_STICK_DIGITAL_LEFT));
  EXPECT_TRUE(pad.justPressed(ID::LEFT_STICK_DIGITAL_RIGHT));
  pad.onAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0);
  pad.update();
  EXPECT_TRUE(pad.justReleased(ID::LEFT_STICK_DIGITAL_RIGHT));
}

TEST(GamepadManager, LookupCountAndLastActive) {
  FlxGamepadManager pads;
  EXPECT_EQ(pads.numActiveGamepads(), 0);
  EXPECT_EQ(pads.getByID(0), nullptr);
  EXPECT_EQ(pads.firstActive(), nullptr);

  // The higher id connects first, so the expectations below prove that the id list and firstActive
  // go by id and not by order of connection.
  auto two = pads.connect(2);
  auto zero = pads.connect(0);
  EXPECT_EQ(pads.connect(0), zero);  // connecting twice keeps one pad
  EXPECT_EQ(pads.numActiveGamepads(), 2);
  EXPECT_EQ(pads.getActiveGamepadIDs(), (std::vector<int>{0, 2}));
  EXPECT_EQ(pads.firstActive(), zero);
  EXPECT_EQ(pads.getByID(1), nullptr);
  // Connecting is not activity: lastActive stays null until an update sees input.
  EXPECT_EQ(pads.lastActive, nullptr);

  two->onButton(ID::START, true);
  pads.update();
  EXPECT_EQ(pads.lastActive, two);
  EXPECT_TRUE(pads.lastActive->justPressed(ID::START));
  // With no new input this update ends the justPressed edge, though the button is still held.
  pads.update();
  EXPECT_EQ(pads.lastActive, two);  // stays until another pad takes over
  EXPECT_FALSE(pads.lastActive->justPressed(ID::START));

  // Removing the pad must also clear lastActive, which pointed at it. The test's own pointer keeps
  // the object alive, so its state can still be read.
  pads.disconnect(2);
  EXPECT_EQ(pads.getByID(2), nullptr);
  EXPECT_EQ(pads.lastActive, nullptr);
  EXPECT_EQ(pads.numActiveGamepads(), 1);
  // A holder of the removed pad reads it as idle.
  EXPECT_FALSE(two->connected);
  EXPECT_FALSE(two->pressed(ID::START));
  // An id that was not connected is a no-op.
  pads.disconnect(7);
  EXPECT_EQ(pads.numActiveGamepads(), 1);
}

// The result tells whether the event is of a controller kind, not whether a pad used it: id 42
// matches no pad and still gives true, while a key event gives false.
TEST(GamepadManager, SdlEventsOfUnknownControllersAreIgnored) {
  FlxGamepadManager pads;
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.which = 42;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  EXPECT_TRUE(pads.handleSDLEvent(event));
  event.type = SDL_CONTROLLERDEVICEREMOVED;
  event.cdevice.which = 42;
  EXPECT_TRUE(pads.handleSDLEvent(event));
  event.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.handleSDLEvent(event));
  EXPECT_EQ(pads.numActiveGamepads(), 0);
}

}  // namespace
