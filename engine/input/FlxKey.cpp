/*
 * Translates between key ids, their names and SDL keycodes. Letters go by arithmetic, since their
 * ids equal the uppercase ASCII codes; the other named keys sit in one table that serves both
 * directions. SDL codes go through a hash map that is built on the first lookup and only read
 * afterwards. A failed lookup gives an empty name or no value rather than NONE, which is an id
 * with a name of its own.
 */
#include "engine/input/FlxKey.h"

#include <SDL.h>

#include <array>
#include <unordered_map>
#include <utility>

namespace {

// The name points at a string literal, so an entry owns nothing and the table can be constexpr.
struct NamedKey {
  FlxKey key;
  const char* name;
};

// Searched front to back in both directions, so a key or name must stand here once: the first
// match wins and a later duplicate would not be found. A key left out has no name even if SDL can
// deliver it. Letters are absent because name and fromName deal with them first.
constexpr NamedKey kNamedKeys[] = {
    {FlxKey::ANY, "ANY"},
    {FlxKey::NONE, "NONE"},
    {FlxKey::BACKSPACE, "BACKSPACE"},
    {FlxKey::TAB, "TAB"},
    {FlxKey::ENTER, "ENTER"},
    {FlxKey::SHIFT, "SHIFT"},
    {FlxKey::CONTROL, "CONTROL"},
    {FlxKey::ALT, "ALT"},
    {FlxKey::CAPSLOCK, "CAPSLOCK"},
    {FlxKey::ESCAPE, "ESCAPE"},
    {FlxKey::SPACE, "SPACE"},
    {FlxKey::PAGEUP, "PAGEUP"},
    {FlxKey::PAGEDOWN, "PAGEDOWN"},
    {FlxKey::END, "END"},
    {FlxKey::HOME, "HOME"},
    {FlxKey::LEFT, "LEFT"},
    {FlxKey::UP, "UP"},
    {FlxKey::RIGHT, "RIGHT"},
    {FlxKey::DOWN, "DOWN"},
    {FlxKey::INSERT, "INSERT"},
    {FlxKey::DELETE, "DELETE"},
    {FlxKey::ZERO, "ZERO"},
    {FlxKey::ONE, "ONE"},
    {FlxKey::TWO, "TWO"},
    {FlxKey::THREE, "THREE"},
    {FlxKey::FOUR, "FOUR"},
    {FlxKey::FIVE, "FIVE"},
    {FlxKey::SIX, "SIX"},
    {FlxKey::SEVEN, "SEVEN"},
    {FlxKey::EIGHT, "EIGHT"},
    {FlxKey::NINE, "NINE"},
    {FlxKey::NUMPADZERO, "NUMPADZERO"},
    {FlxKey::NUMPADONE, "NUMPADONE"},
    {FlxKey::NUMPADTWO, "NUMPADTWO"},
    {FlxKey::NUMPADTHREE, "NUMPADTHREE"},
    {FlxKey::NUMPADFOUR, "NUMPADFOUR"},
    {FlxKey::NUMPADFIVE, "NUMPADFIVE"},
    {FlxKey::NUMPADSIX, "NUMPADSIX"},
    {FlxKey::NUMPADSEVEN, "NUMPADSEVEN"},
    {FlxKey::NUMPADEIGHT, "NUMPADEIGHT"},
    {FlxKey::NUMPADNINE, "NUMPADNINE"},
    {FlxKey::NUMPADMULTIPLY, "NUMPADMULTIPLY"},
    {FlxKey::NUMPADPLUS, "NUMPADPLUS"},
    {FlxKey::NUMPADMINUS, "NUMPADMINUS"},
    {FlxKey::NUMPADPERIOD, "NUMPADPERIOD"},
    {FlxKey::NUMPADSLASH, "NUMPADSLASH"},
    {FlxKey::F1, "F1"},
    {FlxKey::F2, "F2"},
    {FlxKey::F3, "F3"},
    {FlxKey::F4, "F4"},
    {FlxKey::F5, "F5"},
    {FlxKey::F6, "F6"},
    {FlxKey::F7, "F7"},
    {FlxKey::F8, "F8"},
    {FlxKey::F9, "F9"},
    {FlxKey::F10, "F10"},
    {FlxKey::F11, "F11"},
    {FlxKey::F12, "F12"},
    {FlxKey::SEMICOLON, "SEMICOLON"},
    {FlxKey::PLUS, "PLUS"},
    {FlxKey::COMMA, "COMMA"},
    {FlxKey::MINUS, "MINUS"},
    {FlxKey::PERIOD, "PERIOD"},
    {FlxKey::SLASH, "SLASH"},
    {FlxKey::GRAVEACCENT, "GRAVEACCENT"},
    {FlxKey::LBRACKET, "LBRACKET"},
    {FlxKey::BACKSLASH, "BACKSLASH"},
    {FlxKey::RBRACKET, "RBRACKET"},
    {FlxKey::QUOTE, "QUOTE"},
};

// Adds as int because a scoped enum has no arithmetic. It holds only within a run of consecutive
// ids: NUMPADZERO is 96, so index 7 gives 103, NUMPADSEVEN.
constexpr int offsetFrom(FlxKey base, int index) { return static_cast<int>(base) + index; }

std::unordered_map<int, FlxKey> buildSDLTable() {
  // Several SDL codes may share one id: the keypad's Enter arrives as ENTER, just as left and
  // right modifiers arrive as one key, so callers can't tell them apart. The key SDL calls equals
  // arrives as PLUS.
  std::unordered_map<int, FlxKey> table = {
      {SDLK_BACKSPACE, FlxKey::BACKSPACE}, {SDLK_TAB, FlxKey::TAB},
      {SDLK_RETURN, FlxKey::ENTER},        {SDLK_KP_ENTER, FlxKey::ENTER},
      {SDLK_LSHIFT, FlxKey::SHIFT},        {SDLK_RSHIFT, FlxKey::SHIFT},
      {SDLK_LCTRL, FlxKey::CONTROL},       {SDLK_RCTRL, FlxKey::CONTROL},
      {SDLK_LALT, FlxKey::ALT},            {SDLK_RALT, FlxKey::ALT},
      {SDLK_CAPSLOCK, FlxKey::CAPSLOCK},   {SDLK_ESCAPE, FlxKey::ESCAPE},
      {SDLK_SPACE, FlxKey::SPACE},         {SDLK_PAGEUP, FlxKey::PAGEUP},
      {SDLK_PAGEDOWN, FlxKey::PAGEDOWN},   {SDLK_END, FlxKey::END},
      {SDLK_HOME, FlxKey::HOME},           {SDLK_LEFT, FlxKey::LEFT},
      {SDLK_UP, FlxKey::UP},               {SDLK_RIGHT, FlxKey::RIGHT},
      {SDLK_DOWN, FlxKey::DOWN},           {SDLK_INSERT, FlxKey::INSERT},
      {SDLK_DELETE, FlxKey::DELETE},       {SDLK_KP_MULTIPLY, FlxKey::NUMPADMULTIPLY},
      {SDLK_KP_PLUS, FlxKey::NUMPADPLUS},  {SDLK_KP_MINUS, FlxKey::NUMPADMINUS},
      {SDLK_KP_PERIOD, FlxKey::NUMPADPERIOD}, {SDLK_KP_DIVIDE, FlxKey::NUMPADSLASH},
      {SDLK_SEMICOLON, FlxKey::SEMICOLON}, {SDLK_EQUALS, FlxKey::PLUS},
      {SDLK_COMMA, FlxKey::COMMA},         {SDLK_MINUS, FlxKey::MINUS},
      {SDLK_PERIOD, FlxKey::PERIOD},       {SDLK_SLASH, FlxKey::SLASH},
      {SDLK_BACKQUOTE, FlxKey::GRAVEACCENT}, {SDLK_LEFTBRACKET, FlxKey::LBRACKET},
      {SDLK_BACKSLASH, FlxKey::BACKSLASH}, {SDLK_RIGHTBRACKET, FlxKey::RBRACKET},
      {SDLK_QUOTE, FlxKey::QUOTE},
  };
  // SDL's letter keycodes are lowercase ASCII while the ids are uppercase: i = 2 maps 'c', 99, to
  // 67, FlxKey::C.
  for (int i = 0; i < 26; ++i) table[SDLK_a + i] = static_cast<FlxKey>(offsetFrom(FlxKey::A, i));
  for (int i = 0; i < 10; ++i) table[SDLK_0 + i] = static_cast<FlxKey>(offsetFrom(FlxKey::ZERO, i));
  // Listed one by one because SDL numbers the keypad from 1 to 9 and puts 0 after them, so adding
  // i to SDLK_KP_0 would miss the other digits.
  const std::array<int, 10> keypad = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                      SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
  for (int i = 0; i < 10; ++i) table[keypad[i]] = static_cast<FlxKey>(offsetFrom(FlxKey::NUMPADZERO, i));
  const std::array<int, 12> functionKeys = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                            SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
  for (int i = 0; i < 12; ++i) table[functionKeys[i]] = static_cast<FlxKey>(offsetFrom(FlxKey::F1, i));
  return table;
}

// Letters are named by their own character.
bool isLetter(int code) { return code >= static_cast<int>(FlxKey::A) && code <= static_cast<int>(FlxKey::Z); }

}  // namespace

namespace FlxKeys {

std::string name(FlxKey key) {
  if (isLetter(static_cast<int>(key))) return std::string(1, static_cast<char>(key));
  for (const auto& entry : kNamedKeys)
    if (entry.key == key) return entry.name;
  return "";
}

std::optional<FlxKey> fromName(const std::string& text) {
  // Matching is case-sensitive: "a" fails here, falls through to the table and finds nothing.
  // Digits go by word, so "7" is unknown while "SEVEN" gives 55.
  if (text.size() == 1 && isLetter(text[0])) return static_cast<FlxKey>(text[0]);
  for (const auto& entry : kNamedKeys)
    if (text == entry.name) return entry.key;
  return std::nullopt;
}

std::optional<FlxKey> fromSDL(int sdlKeycode) {
  // C++ runs this initialisation once, even if several threads make the first call together. The
  // lookup uses find because operator[] would add an entry for an unknown code.
  static const std::unordered_map<int, FlxKey> table = buildSDLTable();
  auto it = table.find(sdlKeycode);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace FlxKeys
