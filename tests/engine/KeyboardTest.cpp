/*
 * Checks how SDL keycodes map to FlxKey values, numbers and names, and then how FlxKeyboard turns
 * key events into a state per step. Events given to onKeyDown() and onKeyUp() wait until update(),
 * which moves the states on by one step; the readings between two updates describe that step. The
 * helpers run() and readings() write a series of steps as a string with one character each, so
 * that a case can be compared as a whole.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/FlxKeyboard.h"

namespace {

// One row ties an SDL keycode to its key, the key's number and its name. Several SDL codes may
// share a key: Return and keypad Enter both give ENTER.
struct SdlCase {
  int sdl;
  FlxKey key;
  int code;
  const char* name;
};

TEST(KeyboardMapping, SdlKeycodesNamesAndCodes) {
  const SdlCase cases[] = {
      {SDLK_a, FlxKey::A, 65, "A"},
      {SDLK_z, FlxKey::Z, 90, "Z"},
      {SDLK_BACKSPACE, FlxKey::BACKSPACE, 8, "BACKSPACE"},
      {SDLK_TAB, FlxKey::TAB, 9, "TAB"},
      {SDLK_RETURN, FlxKey::ENTER, 13, "ENTER"},
      {SDLK_KP_ENTER, FlxKey::ENTER, 13, "ENTER"},
      {SDLK_LSHIFT, FlxKey::SHIFT, 16, "SHIFT"},
      {SDLK_RSHIFT, FlxKey::SHIFT, 16, "SHIFT"},
      {SDLK_RCTRL, FlxKey::CONTROL, 17, "CONTROL"},
      {SDLK_LALT, FlxKey::ALT, 18, "ALT"},
      {SDLK_ESCAPE, FlxKey::ESCAPE, 27, "ESCAPE"},
      {SDLK_SPACE, FlxKey::SPACE, 32, "SPACE"},
      {SDLK_LEFT, FlxKey::LEFT, 37, "LEFT"},
      {SDLK_UP, FlxKey::UP, 38, "UP"},
      {SDLK_RIGHT, FlxKey::RIGHT, 39, "RIGHT"},
      {SDLK_DOWN, FlxKey::DOWN, 40, "DOWN"},
      {SDLK_DELETE, FlxKey::DELETE, 46, "DELETE"},
      {SDLK_7, FlxKey::SEVEN, 55, "SEVEN"},
      {SDLK_9, FlxKey::NINE, 57, "NINE"},
      {SDLK_KP_0, FlxKey::NUMPADZERO, 96, "NUMPADZERO"},
      {SDLK_KP_9, FlxKey::NUMPADNINE, 105, "NUMPADNINE"},
      {SDLK_F1, FlxKey::F1, 112, "F1"},
      {SDLK_F12, FlxKey::F12, 123, "F12"},
      {SDLK_EQUALS, FlxKey::PLUS, 187, "PLUS"},
      {SDLK_BACKQUOTE, FlxKey::GRAVEACCENT, 192, "GRAVEACCENT"},
      {SDLK_QUOTE, FlxKey::QUOTE, 222, "QUOTE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(FlxKeys::fromSDL(c.sdl), c.key);
    EXPECT_EQ(static_cast<int>(c.key), c.code);
    EXPECT_EQ(FlxKeys::name(c.key), c.name);
    EXPECT_EQ(FlxKeys::fromName(c.name), c.key);
  }
  EXPECT_EQ(FlxKeys::fromSDL(SDLK_F24), std::nullopt);
  EXPECT_EQ(FlxKeys::fromName("NOPE"), std::nullopt);
  EXPECT_EQ(FlxKeys::name(static_cast<FlxKey>(150)), "");
}

TEST(KeyboardMapping, EveryLetterAndDigitMapsInOrder) {
  // SDLK_a + i runs along the lower-case letters while the key numbers start at 65, so i = 2 ties
  // SDLK_c to 67.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(FlxKeys::fromSDL(SDLK_a + i), static_cast<FlxKey>(65 + i));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(FlxKeys::fromSDL(SDLK_0 + i), static_cast<FlxKey>(48 + i));
}

// One expected reading per update step: 'J' just pressed, 'P' held, 'R' just released, '.' up.
std::string readings(const FlxKeyboard& keys, FlxKey key) {
  // A key just pressed must also read as held, and one just released as not held. A '?' marks a
  // contradiction and fails the comparison, since no expected string contains it.
  if (keys.justPressed(key)) return keys.pressed(key) ? "J" : "?";
  if (keys.justReleased(key)) return keys.pressed(key) ? "?" : "R";
  return keys.pressed(key) ? "P" : ".";
}

// Events before each step: 'd' down, 'u' up, in order; "" none.
std::string run(const std::vector<std::string>& eventsPerStep) {
  FlxKeyboard keys;
  std::string out;
  for (const auto& events : eventsPerStep) {
    for (char e : events) {
      if (e == 'd') keys.onKeyDown(FlxKey::LEFT);
      if (e == 'u') keys.onKeyUp(FlxKey::LEFT);
    }
    keys.update();
    out += readings(keys, FlxKey::LEFT);
  }
  return out;
}

// A step shows at most one edge, and further events stay queued. With "dudu" before the first
// step, the steps read J, R, J, R and then up, although no more events arrive. A repeated down
// while held makes no new J, and an up without a press makes no R.
TEST(KeyboardEdges, StatesOverUpdateSteps) {
  struct Case {
    const char* what;
    std::vector<std::string> events;
    const char* expected;
  };
  const Case cases[] = {
      {"hold and release", {"d", "", "", "u", "", ""}, "JPPR.."},
      {"press and release between two steps", {"du", "", ""}, "JR."},
      {"two taps between two steps", {"dudu", "", "", "", ""}, "JRJR."},
      {"release and press again while held", {"d", "", "ud", "", ""}, "JPRJP"},
      {"key repeat while held", {"d", "d", "dd", "u", ""}, "JPPR."},
      {"release without press", {"u", ""}, ".."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.events), c.expected);
  }
}

TEST(KeyboardEdges, AnyFirstJustPressedAndLists) {
  FlxKeyboard keys;
  keys.onKeyDown(FlxKey::W);
  keys.onKeyDown(FlxKey::A);
  keys.update();
  EXPECT_TRUE(keys.justPressed(FlxKey::ANY));
  // W went down first although A has the lower number, so the answer is not simply the lowest
  // code.
  EXPECT_EQ(keys.firstJustPressed(), FlxKey::W);
  EXPECT_TRUE(keys.anyJustPressed({FlxKey::S, FlxKey::A}));
  EXPECT_FALSE(keys.anyPressed({FlxKey::S, FlxKey::D}));
  EXPECT_FALSE(keys.pressed(FlxKey::NONE));
  keys.update();
  EXPECT_FALSE(keys.justPressed(FlxKey::ANY));
  EXPECT_TRUE(keys.pressed(FlxKey::ANY));
  EXPECT_EQ(keys.firstJustPressed(), FlxKey::NONE);
  keys.onKeyUp(FlxKey::A);
  keys.update();
  EXPECT_TRUE(keys.justReleased(FlxKey::ANY));
  EXPECT_TRUE(keys.anyJustReleased({FlxKey::A}));
}

TEST(KeyboardEdges, ResetDropsHeldAndQueuedKeys) {
  FlxKeyboard keys;
  keys.onKeyDown(FlxKey::ENTER);
  keys.update();
  // ENTER is held and SPACE still queued when reset() comes, so both kinds of state are covered.
  keys.onKeyDown(FlxKey::SPACE);
  keys.reset();
  keys.update();
  EXPECT_FALSE(keys.pressed(FlxKey::ANY));
  // The release of a key held across the reset is no new edge.
  keys.onKeyUp(FlxKey::ENTER);
  keys.update();
  EXPECT_FALSE(keys.justReleased(FlxKey::ENTER));
  keys.onKeyDown(FlxKey::ENTER);
  keys.update();
  EXPECT_TRUE(keys.justPressed(FlxKey::ENTER));
}

TEST(KeyboardEdges, DisabledReadsNothingButKeepsTracking) {
  FlxKeyboard keys;
  keys.enabled = false;
  keys.onKeyDown(FlxKey::E);
  keys.update();
  EXPECT_FALSE(keys.justPressed(FlxKey::E));
  EXPECT_EQ(keys.firstJustPressed(), FlxKey::NONE);
  keys.enabled = true;
  // No update() comes between: the step taken while disabled shows its edge as soon as reading is
  // enabled.
  EXPECT_TRUE(keys.justPressed(FlxKey::E));
  keys.update();
  EXPECT_TRUE(keys.pressed(FlxKey::E));
}

}  // namespace
