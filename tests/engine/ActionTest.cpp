/*
 * Checks how digital actions turn keyboard and gamepad state into one boolean per frame. Each test
 * feeds device events, calls step() so that the devices take them in and a new frame begins, and
 * then asks check(). Keys, gamepads and the frame counter are global, so the fixture clears the
 * devices before and after each test. Some tests move the keyboard and the frame counter
 * separately, to show that an action's answer belongs to the frame and not to the device state.
 */
#include <gtest/gtest.h>

#include "engine/game/FlxG.h"
#include "support/InputSteps.h"
#include "engine/input/FlxAction.h"

namespace {

using S = FlxInputState;

class Action : public ::testing::Test {
 protected:
  void SetUp() override { clearDevices(); }
  void TearDown() override { clearDevices(); }

  static void clearDevices() { inputsteps::clearDevices(); }
  static void step() { inputsteps::step(); }

  // One lane's three actions, each fed by both keys.
  struct Lane {
    FlxActionDigital held{"left"}, pressed{"left-press"}, released{"left-release"};
    // Each key is bound to all three actions, so either key alone can drive the lane.
    Lane(std::initializer_list<FlxKey> keys) {
      for (FlxKey key : keys) {
        held.addKey(key, S::PRESSED);
        pressed.addKey(key, S::JUST_PRESSED);
        released.addKey(key, S::JUST_RELEASED);
      }
    }
    // Gives one character per action in the order held, pressed, released: "H-R" means the lane is
    // still held while one of its keys has just been released.
    std::string read() {
      std::string out;
      out += held.check() ? 'H' : '-';
      out += pressed.check() ? 'P' : '-';
      out += released.check() ? 'R' : '-';
      return out;
    }
  };
};

TEST_F(Action, TwoKeysOnOneLane) {
  Lane lane{FlxKey::A, FlxKey::LEFT};
  struct Step {
    std::vector<std::pair<FlxKey, bool>> events;
    const char* expected;
  };
  // The rows form one running sequence: key state carries over, so a row only makes sense after
  // those before it.
  const Step steps[] = {
      {{}, "---"},
      {{{FlxKey::A, true}}, "HP-"},
      {{}, "H--"},
      {{{FlxKey::LEFT, true}}, "HP-"},   // a second key pressed while the first is held
      {{{FlxKey::A, false}}, "H-R"},     // one released, the other keeps the lane held
      {{}, "H--"},
      {{{FlxKey::LEFT, false}}, "--R"},
      {{}, "---"},
      {{{FlxKey::A, true}, {FlxKey::A, false}}, "HP-"},  // a tap between two updates
      {{}, "--R"},
  };
  int index = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    // All events of a row arrive before the single step() below, which is how the A down and A up
    // row becomes a tap between two updates.
    for (auto [key, down] : s.events) down ? FlxG::keys.onKeyDown(key) : FlxG::keys.onKeyUp(key);
    step();
    EXPECT_EQ(lane.read(), s.expected);
  }
}

TEST_F(Action, CheckGivesOneAnswerPerFrame) {
  FlxActionDigital accept("accept");
  accept.addKey(FlxKey::ENTER, S::JUST_PRESSED);
  step();
  EXPECT_FALSE(accept.check());
  // The keyboard moves on within the same frame: the action keeps its first answer.
  FlxG::keys.onKeyDown(FlxKey::ENTER);
  FlxG::keys.update();
  EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::ENTER));
  EXPECT_FALSE(accept.check());
  // Only the frame counter moves here. The keyboard still reports ENTER as just pressed, so the
  // new frame's first check turns true.
  FlxInputFrame::advance();
  EXPECT_TRUE(accept.check());
  // Resetting the keyboard does not alter the answer already given for this frame; it takes the
  // next step() to turn it false.
  FlxG::keys.reset();
  EXPECT_TRUE(accept.check());
  step();
  EXPECT_FALSE(accept.check());
}

TEST_F(Action, WithoutInputsAlwaysFalse) {
  FlxActionDigital cheat("cheat");
  FlxG::keys.onKeyDown(FlxKey::C);
  step();
  EXPECT_FALSE(cheat.check());
  FlxActionDigital released("released");
  released.addKey(FlxKey::C, S::RELEASED);
  EXPECT_FALSE(released.check());
  step();
  FlxG::keys.onKeyUp(FlxKey::C);
  step();
  EXPECT_TRUE(released.check());  // RELEASED includes the step of the release
}

TEST_F(Action, DuplicateInputsGiveOneBooleanAndRemoveOneAtATime) {
  FlxActionDigital pause("pause");
  pause.addKey(FlxKey::ENTER, S::JUST_PRESSED).addKey(FlxKey::ENTER, S::JUST_PRESSED);
  pause.addGamepad(FlxGamepadInputID::START, S::JUST_PRESSED, 0);
  ASSERT_EQ(pause.inputs.size(), 3u);
  FlxG::keys.onKeyDown(FlxKey::ENTER);
  step();
  EXPECT_TRUE(pause.check());

  // Walking backwards removes every keyboard input without skipping a neighbour.
  for (size_t i = pause.inputs.size(); i-- > 0;)
    if (pause.inputs[i].device == FlxInputDevice::KEYBOARD) pause.removeInput(i);
  ASSERT_EQ(pause.inputs.size(), 1u);
  EXPECT_EQ(pause.inputs[0].device, FlxInputDevice::GAMEPAD);
  // With one input left, index 5 is out of range and the call leaves the list as it is.
  pause.removeInput(5);
  EXPECT_EQ(pause.inputs.size(), 1u);

  FlxG::keys.onKeyUp(FlxKey::ENTER);
  FlxG::keys.onKeyDown(FlxKey::ENTER);
  step();
  step();
  EXPECT_FALSE(pause.check());
}

TEST_F(Action, GamepadInputsByPadId) {
  FlxActionDigital any("any"), pad0("pad0"), pad1("pad1"), first("first");
  any.addGamepad(FlxGamepadInputID::A, S::JUST_PRESSED, -1);
  pad0.addGamepad(FlxGamepadInputID::A, S::JUST_PRESSED, 0);
  pad1.addGamepad(FlxGamepadInputID::A, S::JUST_PRESSED, 1);
  first.addGamepad(FlxGamepadInputID::A, S::JUST_PRESSED, -2);
  // One character per action in the order any, pad0, pad1, first; "y.y." means that pad 1
  // triggered while the first active pad, pad 0, did not.
  auto read = [&] {
    return std::string{any.check() ? 'y' : '.', pad0.check() ? 'y' : '.', pad1.check() ? 'y' : '.',
                       first.check() ? 'y' : '.'};
  };

  step();
  EXPECT_EQ(read(), "....");  // no pad: a binding to an absent pad never triggers
  auto p0 = FlxG::gamepads.connect(0);
  auto p1 = FlxG::gamepads.connect(1);
  p1->onButton(FlxGamepadInputID::A, true);
  step();
  EXPECT_EQ(read(), "y.y.");
  // Pad 1's button is merely held by the next step, so its own action falls silent while pad 0's
  // fresh press triggers the other three.
  p0->onButton(FlxGamepadInputID::A, true);
  step();
  EXPECT_EQ(read(), "yy.y");
  FlxG::gamepads.disconnect(0);
  p0->onButton(FlxGamepadInputID::A, false);
  p0->onButton(FlxGamepadInputID::A, true);
  step();
  EXPECT_EQ(read(), "....");  // a removed pad triggers nothing, even for a holder feeding it
  // A release needs its own step, so that the press after it counts as a new one.
  p1->onButton(FlxGamepadInputID::A, false);
  step();
  p1->onButton(FlxGamepadInputID::A, true);
  step();
  EXPECT_EQ(read(), "y.yy");  // pad 1 is now the first active one
}

TEST_F(Action, SetUpdateEvaluatesForTheFrame) {
  auto accept = std::make_shared<FlxActionDigital>("accept");
  accept->addKey(FlxKey::Z, S::PRESSED);
  FlxActionSet set("player1");
  set.add(accept);
  step();
  // Fixes the answer at false before Z goes down. Without this call the check below would be the
  // frame's first evaluation and would see the key.
  set.update();
  FlxG::keys.onKeyDown(FlxKey::Z);
  FlxG::keys.update();
  EXPECT_FALSE(accept->check());
  FlxInputFrame::advance();
  EXPECT_TRUE(accept->check());
}

}  // namespace
