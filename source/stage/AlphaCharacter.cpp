/*
 * Turns a one-character string into an animated sprite from the "alphabet" sheet. Each create
 * method chooses an animation prefix, and show() registers it, plays it and refits the hitbox. The
 * caller picks the method, using the three character sets to classify its text.
 */
#include "stage/AlphaCharacter.h"

#include <cctype>

#include "core/Paths.h"

const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

namespace {

std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

AlphaCharacter::AlphaCharacter(double x, double y) : FlxSprite(x, y) {
  setFrames(Paths::getSparrowAtlas("alphabet"));
  antialiasing = true;
}

void AlphaCharacter::show(const std::string& name, const std::string& prefix) {
  animation.addByPrefix(name, prefix, 24);
  animation.play(name);
  // After the play, since the size depends on the glyph's own frames.
  updateHitbox();
}

void AlphaCharacter::createBold(const std::string& letter) { show(letter, upper(letter) + " bold"); }

void AlphaCharacter::createLetter(const std::string& letter) {
  // "A" differs from its lower case and asks for "A capital"; "a" asks for "a lowercase".
  const bool capital = lower(letter) != letter;
  show(letter, letter + " " + (capital ? "capital" : "lowercase"));
  // Replaces the constructor's y so that letters of different heights share a bottom edge: height
  // 40 in row 2 gives 70 + 120 = 190.
  y = 110 - height;
  y += 60 * row;
}

void AlphaCharacter::createNumber(const std::string& letter) { show(letter, letter); }

void AlphaCharacter::createSymbol(const std::string& letter) {
  if (letter == ".") {
    show(letter, "period");
    // Lowers the small dot toward the foot of the line.
    y += 50;
  } else if (letter == "'") {
    show(letter, "apostraphie");
  } else if (letter == "?") {
    show(letter, "question mark");
  } else if (letter == "!") {
    show(letter, "exclamation point");
  }
}
