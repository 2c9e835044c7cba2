#pragma once
// Keyboard key ids. Codes follow the game's tables: letters 65-90, BACKSPACE 8,
// TAB 9, ENTER 13, SHIFT 16, CONTROL 17, ALT 18, ESCAPE 27, SPACE 32, arrows 37-40.
#include <optional>
#include <string>

enum class FlxKey : int {
  NONE = -1, ANY = -2,
  BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, CAPSLOCK = 20, ESCAPE = 27,
  SPACE = 32, PAGEUP = 33, PAGEDOWN = 34, END = 35, HOME = 36,
  LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46,
  ZERO = 48, ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE,
  A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  NUMPADZERO = 96, NUMPADONE, NUMPADTWO, NUMPADTHREE, NUMPADFOUR, NUMPADFIVE, NUMPADSIX, NUMPADSEVEN,
  NUMPADEIGHT, NUMPADNINE, NUMPADMULTIPLY, NUMPADPLUS, NUMPADENTER_UNUSED, NUMPADMINUS, NUMPADPERIOD,
  NUMPADSLASH,
  F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  SEMICOLON = 186, PLUS = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191, GRAVEACCENT = 192,
  LBRACKET = 219, BACKSLASH = 220, RBRACKET = 221, QUOTE = 222,
};

namespace FlxKeys {
std::string name(FlxKey key);                       // "ENTER", "A", ...; "" for an id without a name
std::optional<FlxKey> fromName(const std::string&); // inverse of name
std::optional<FlxKey> fromSDL(int sdlKeycode);      // SDL_Keycode to our id; both Shift keys give SHIFT
}  // namespace FlxKeys
