/*
 * Sends key and gamepad button events to the global FlxG devices, advances a frame and compares
 * the Controls properties that are then true with a space-separated list. The devices outlive a
 * test, so the fixture clears them before and after it, and the tests release what they pressed
 * before trying the next input. Some tests also look behind the properties, at the bound inputs,
 * the gamepad list and the action names.
 */
#include <gtest/gtest.h>

#include "core/Controls.h"
#include "engine/game/FlxG.h"
#include "support/InputSteps.h"

namespace {

class ControlsInput : public ::testing::Test {
 protected:
  void SetUp() override { clearDevices(); }
  void TearDown() override { clearDevices(); }

  static void clearDevices() { inputsteps::clearDevices(); }
  static void step() { inputsteps::step(); }
  // Leaves the key down when it returns, so a caller pairs it with releaseFully() before the next
  // key.
  static void tapFrame(FlxKey key) {
    FlxG::keys.onKeyDown(key);
    step();
  }
  // The first step shows the release frame, where a property such as LEFT_R is true; the second
  // moves past it, so the next key starts from idle.
  static void releaseFully(FlxKey key) {
    FlxG::keys.onKeyUp(key);
    step();
    step();
  }

  // The names of the properties that are true this frame.
  static std::string active(Controls& c) {
    // The order here fixes the order inside the expected strings: held, pressed, released, then
    // the single actions. Left and right newly down together read "LEFT RIGHT LEFT_P RIGHT_P", not
    // grouped by direction.
    const std::pair<const char*, bool> all[] = {
        {"UP", c.UP()},         {"LEFT", c.LEFT()},       {"RIGHT", c.RIGHT()},     {"DOWN", c.DOWN()},
        {"UP_P", c.UP_P()},     {"LEFT_P", c.LEFT_P()},   {"RIGHT_P", c.RIGHT_P()}, {"DOWN_P", c.DOWN_P()},
        {"UP_R", c.UP_R()},     {"LEFT_R", c.LEFT_R()},   {"RIGHT_R", c.RIGHT_R()}, {"DOWN_R", c.DOWN_R()},
        {"ACCEPT", c.ACCEPT()}, {"BACK", c.BACK()},       {"PAUSE", c.PAUSE()},     {"RESET", c.RESET()},
        {"CHEAT", c.CHEAT()}};
    std::string names;
    for (const auto& [name, on] : all)
      if (on) names += (names.empty() ? "" : " ") + std::string(name);
    return names;
  }
};

TEST_F(ControlsInput, EachSchemeMapsItsKeyTable) {
  using K = FlxKey;
  struct Case {
    KeyboardScheme scheme;
    FlxKey key;
    const char* expected;
  };
  const auto solo = KeyboardScheme::Solo(), duo = KeyboardScheme::Duo(true), duo2 = KeyboardScheme::Duo(false),
             none = KeyboardScheme::None(), custom = KeyboardScheme::Custom();
  // Rows with an empty string pin keys the scheme must leave unbound. One key can differ by
  // scheme: D is left under Solo, right under Duo(true) and nothing under Duo(false). ENTER under
  // Solo answers both ACCEPT and PAUSE.
  const Case cases[] = {
      {solo, K::D, "LEFT LEFT_P"},       {solo, K::F, "DOWN DOWN_P"},       {solo, K::J, "UP UP_P"},
      {solo, K::K, "RIGHT RIGHT_P"},     {solo, K::LEFT, "LEFT LEFT_P"},    {solo, K::UP, "UP UP_P"},
      {solo, K::ENTER, "ACCEPT PAUSE"},  {solo, K::ESCAPE, "BACK PAUSE"},   {solo, K::P, "PAUSE"},
      {solo, K::Z, "ACCEPT"},            {solo, K::SPACE, "ACCEPT"},        {solo, K::BACKSPACE, "BACK"},
      {solo, K::R, "RESET"},             {solo, K::W, ""},                  {solo, K::G, ""},
      {duo, K::W, "UP UP_P"},            {duo, K::A, "LEFT LEFT_P"},        {duo, K::S, "DOWN DOWN_P"},
      {duo, K::D, "RIGHT RIGHT_P"},      {duo, K::RIGHT, "RIGHT RIGHT_P"},  {duo, K::G, "ACCEPT"},
      {duo, K::ENTER, "ACCEPT"},         {duo, K::ESCAPE, "BACK"},          {duo, K::P, ""},
      {duo, K::R, "RESET"},              {duo, K::J, ""},
      {duo2, K::DOWN, "DOWN DOWN_P"},    {duo2, K::W, ""},                  {duo2, K::D, ""},
      {duo2, K::O, "ACCEPT"},            {duo2, K::P, "BACK"},              {duo2, K::ENTER, "PAUSE"},
      {duo2, K::BACKSPACE, "RESET"},     {duo2, K::ESCAPE, ""},
      {none, K::D, ""},                  {none, K::ENTER, ""},              {custom, K::LEFT, ""},
  };
  for (const auto& c : cases) {
    Controls controls("player0", c.scheme);
    tapFrame(c.key);
    EXPECT_EQ(active(controls), c.expected) << "key " << static_cast<int>(c.key) << " scheme "
                                            << static_cast<int>(c.scheme.kind()) << c.scheme.first();
    // A key left down would leak into the next row: LEFT from its Solo row would add "LEFT" to the
    // UP row after it.
    releaseFully(c.key);
  }
}

TEST_F(ControlsInput, HeldPressedAndReleasedAcrossFrames) {
  Controls controls("player0", KeyboardScheme::Duo(true));
  struct Frame {
    std::vector<std::pair<FlxKey, bool>> events;
    const char* expected;
  };
  // Press and release are judged per key, not per direction. The arrow going down while A is held
  // raises LEFT_P again, and letting A go gives LEFT and LEFT_R together. Once the arrow is up
  // too, LEFT_R stands alone for one frame.
  const Frame frames[] = {
      {{}, ""},
      {{{FlxKey::A, true}}, "LEFT LEFT_P"},
      {{}, "LEFT"},
      {{{FlxKey::LEFT, true}}, "LEFT LEFT_P"},
      {{{FlxKey::A, false}}, "LEFT LEFT_R"},  // the arrow still holds the lane
      {{}, "LEFT"},
      {{{FlxKey::LEFT, false}}, "LEFT_R"},
      {{}, ""},
  };
  int index = 0;
  for (const auto& frame : frames) {
    for (const auto& [key, down] : frame.events) down ? FlxG::keys.onKeyDown(key) : FlxG::keys.onKeyUp(key);
    step();
    EXPECT_EQ(active(controls), frame.expected) << "frame " << index;
    // LEFT_P has to last the whole frame, so reading it must not use it up.
    EXPECT_EQ(active(controls), frame.expected) << "a second read in the same frame, frame " << index;
    ++index;
  }
}

TEST_F(ControlsInput, ResettingASchemeKeepsGamepadsAndResetFalseKeepsBothTables) {
  Controls controls("player0", KeyboardScheme::Solo());
  EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Solo());
  FlxG::gamepads.connect(0);
  controls.addDefaultGamepad(0);

  controls.setKeyboardScheme(KeyboardScheme::Duo(true));
  // D gives right with no left from Solo, and J below gives nothing, so the call without a second
  // argument has replaced the Solo table.
  tapFrame(FlxKey::D);
  EXPECT_EQ(active(controls), "RIGHT RIGHT_P");
  releaseFully(FlxKey::D);
  tapFrame(FlxKey::J);
  EXPECT_EQ(active(controls), "");
  releaseFully(FlxKey::J);

  auto pad = FlxG::gamepads.getByID(0);
  ASSERT_NE(pad, nullptr);
  pad->onButton(FlxGamepadInputID::DPAD_LEFT, true);
  pad->onButton(FlxGamepadInputID::A, true);
  step();
  EXPECT_EQ(active(controls), "LEFT LEFT_P ACCEPT") << "the gamepad survived the keyboard reset";
  pad->onButton(FlxGamepadInputID::DPAD_LEFT, false);
  pad->onButton(FlxGamepadInputID::A, false);
  step();
  step();

  // With false the old bindings stay and Solo's are added to them, while keyboardScheme names just
  // the latest scheme.
  controls.setKeyboardScheme(KeyboardScheme::Solo(), false);
  EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Solo());
  tapFrame(FlxKey::D);
  EXPECT_EQ(active(controls), "LEFT RIGHT LEFT_P RIGHT_P") << "D is left under Solo and right under Duo";
  releaseFully(FlxKey::D);
}

TEST_F(ControlsInput, DefaultGamepadTableAndRepeatedBinding) {
  Controls controls("player0");
  FlxG::gamepads.connect(0);
  controls.addDefaultGamepad(0);
  controls.addDefaultGamepad(0);
  EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0, 0}));
  // Adding a pad again does not merge its bindings: 2 buttons for left times 2 calls gives 4
  // inputs. The table below shows that doubled inputs still read as one press.
  EXPECT_EQ(controls.byName.at("left")->inputs.size(), 4u) << "two buttons, bound twice";
  using B = FlxGamepadInputID;
  const std::pair<B, const char*> cases[] = {
      {B::DPAD_UP, "UP UP_P"},       {B::LEFT_STICK_DIGITAL_DOWN, "DOWN DOWN_P"},
      {B::DPAD_RIGHT, "RIGHT RIGHT_P"}, {B::A, "ACCEPT"},   {B::B, "BACK"},
      {B::START, "PAUSE"},           {B::Y, "RESET"},        {B::X, ""}};
  auto pad = FlxG::gamepads.getByID(0);
  for (const auto& [button, expected] : cases) {
    pad->onButton(button, true);
    step();
    EXPECT_EQ(active(controls), expected) << static_cast<int>(button);
    pad->onButton(button, false);
    step();
    step();
  }
  // One call takes away the inputs of both bindings but a single entry of gamepadsAdded, so the
  // list still holds one 0 while left has no inputs.
  controls.removeGamepad(0);
  EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0}));
  EXPECT_TRUE(controls.byName.at("left")->inputs.empty());
}

TEST_F(ControlsInput, ActionsAreNamedAndListedInFieldOrder) {
  Controls controls("player1");
  EXPECT_EQ(controls.name, "player1");
  std::vector<std::string> names;
  for (const auto& action : controls.digitalActions) names.push_back(action->name);
  EXPECT_EQ(names, (std::vector<std::string>{"up", "left", "right", "down", "up-press", "left-press", "right-press",
                                             "down-press", "up-release", "left-release", "right-release",
                                             "down-release", "accept", "back", "pause", "reset", "cheat"}));
  // 4 directions times 3 phases plus 5 single actions make 17; an equal map size shows that no two
  // actions share a name.
  EXPECT_EQ(controls.byName.size(), 17u);
  EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
  for (const auto& action : controls.digitalActions) EXPECT_TRUE(action->inputs.empty()) << action->name;
}

}  // namespace
