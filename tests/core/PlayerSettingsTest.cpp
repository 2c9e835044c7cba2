/*
 * Runs PlayerSettings::init against different sets of connected gamepads and checks which player
 * ends up with which pad and keyboard scheme. PlayerSettings and FlxG::gamepads are static state
 * shared by the whole test process, so the fixture clears both before and after a test, pads
 * first. Within a case the pads are connected before init runs, because init binds the pads that
 * are active at that moment.
 */
#include <gtest/gtest.h>

#include "core/PlayerSettings.h"
#include "engine/game/FlxG.h"

namespace {

class Players : public ::testing::Test {
 protected:
  void SetUp() override {
    disconnectAll();
    PlayerSettings::reset();
  }
  void TearDown() override {
    disconnectAll();
    PlayerSettings::reset();
  }
  static void disconnectAll() {
    for (int id : FlxG::gamepads.getActiveGamepadIDs()) FlxG::gamepads.disconnect(id);
    // Cleared by hand, so that a pad from the previous case cannot remain the last active one.
    FlxG::gamepads.lastActive = nullptr;
  }
};

TEST_F(Players, InitBindsTheActivePadsByTheirIds) {
  struct Case {
    const char* what;
    std::vector<int> pads;
    int inits;
    std::vector<int> player1Pads;
    std::optional<std::vector<int>> player2Pads;  // empty: no player two
  };
  // A lone pad goes to player one whatever its id; with two, the second creates player two. Pads 2
  // and 5 therefore give {2} and {5}, not positions 0 and 1.
  const Case cases[] = {
      {"no gamepad", {}, 1, {}, std::nullopt},
      {"pad 0", {0}, 1, {0}, std::nullopt},
      {"pads 0 and 1", {0, 1}, 1, {0}, std::vector<int>{1}},
      {"single pad with id 1", {1}, 1, {1}, std::nullopt},
      {"pads 2 and 5", {2, 5}, 1, {2}, std::vector<int>{5}},
      {"second init binds nothing twice", {0, 1}, 2, {0}, std::vector<int>{1}},
  };
  for (const auto& c : cases) {
    disconnectAll();
    PlayerSettings::reset();
    for (int id : c.pads) FlxG::gamepads.connect(id);
    for (int i = 0; i < c.inits; ++i) ASSERT_NO_THROW(PlayerSettings::init()) << c.what;

    ASSERT_NE(PlayerSettings::player1, nullptr) << c.what;
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, c.player1Pads) << c.what;
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo()) << c.what;
    EXPECT_EQ(PlayerSettings::player1->controls->byName.at("left")->inputs.size(), 2 + 2 * c.player1Pads.size())
        << c.what << ": D and the left arrow, plus two buttons per pad";
    EXPECT_EQ(PlayerSettings::numPlayers, c.player2Pads ? 2 : 1) << c.what;
    if (c.player2Pads) {
      ASSERT_NE(PlayerSettings::player2, nullptr) << c.what;
      EXPECT_EQ(PlayerSettings::player2->controls->gamepadsAdded, *c.player2Pads) << c.what;
      EXPECT_EQ(PlayerSettings::player2->controls->keyboardScheme, KeyboardScheme::None()) << c.what;
      // Names count from zero, so player two's controls are called "player1" and player one's
      // "player0".
      EXPECT_EQ(PlayerSettings::player2->controls->name, "player1");
    } else {
      EXPECT_EQ(PlayerSettings::player2, nullptr) << c.what;
    }
  }
}

TEST_F(Players, LaterInitKeepsThePlayerAndItsScheme) {
  PlayerSettings::init();
  auto first = PlayerSettings::player1;
  // A scheme other than the Solo one init gives, so a later init that rebuilt or reset the player
  // would show.
  first->controls->setKeyboardScheme(KeyboardScheme::Duo(true));
  FlxG::gamepads.connect(0);
  PlayerSettings::init();
  EXPECT_EQ(PlayerSettings::player1, first);
  EXPECT_EQ(first->controls->name, "player0");
  EXPECT_EQ(first->controls->keyboardScheme, KeyboardScheme::Duo(true));
  EXPECT_EQ(first->controls->gamepadsAdded, (std::vector<int>{0}));
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
}

}  // namespace
