/*
 * Builds a group of glyph sprites from a string. addText() places the letters in one pass, while
 * startTypedText() runs a timer that calls typeNext() for one character at a time, which leads to
 * placeTypedGlyph(). Both ways use lastSprite and lastWasSpace to carry spacing from one glyph to
 * the next, and refit the group's hitbox after adding. update() only eases menu rows and leaves
 * the layout alone.
 */
#include "stage/Alphabet.h"

#include <cctype>

#include "core/Paths.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"

namespace {

// The empty check matters: find() reports an empty string as present in any set.
bool contains(const std::string& set, const std::string& c) { return !c.empty() && set.find(c) != std::string::npos; }

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

Alphabet::Alphabet(double x, double y, const std::string& t, bool bold, bool typed)
    : FlxTypedSpriteGroup<AlphaCharacter>(x, y) {
  _finalText = t;
  text = t;
  isBold = bold;
  if (text.empty()) return;
  if (typed)
    startTypedText();
  else
    addText();
}

Alphabet::~Alphabet() {
  // The timer's callback holds a bare pointer to this object, so it must not fire after the object
  // is gone.
  if (typingTimer_) typingTimer_->cancel();
}

void Alphabet::onDestroy() {
  if (typingTimer_) typingTimer_->cancel();
  FlxTypedSpriteGroup<AlphaCharacter>::onDestroy();
}

void Alphabet::doSplitWords() {
  splitWords.clear();
  // One entry for each byte, so an index means the same place in splitWords and in _finalText.
  for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
  doSplitWords();
  double pen = 0;
  for (const auto& c : splitWords) {
    // A hyphen only makes a gap here. As this is a flag, several blanks in a row still add a
    // single 40.
    if (c == " " || c == "-") lastWasSpace = true;
    if (!contains(AlphaCharacter::alphabet, lower(c))) continue;
    // After a glyph at 100 with width 45, the next starts at 145, or at 185 when a gap lies
    // between.
    if (lastSprite) pen = lastSprite->x + lastSprite->width;
    if (lastWasSpace) {
      pen += 40;
      lastWasSpace = false;
    }
    auto glyph = std::make_shared<AlphaCharacter>(pen, 0);
    if (isBold)
      glyph->createBold(c);
    else
      glyph->createLetter(c);
    add(glyph);
    lastSprite = glyph;
  }
  fitHitboxToGlyphs();
}

// Centring and icons that follow a row read the hitbox, so it spans the glyphs.
void Alphabet::fitHitboxToGlyphs() {
  width = groupWidth();
  height = groupHeight();
}

void Alphabet::startTypedText() {
  _finalText = text;
  doSplitWords();
  // Shared with the callback, because the typing goes on after this function has returned.
  auto state = std::make_shared<TypingState>();
  typingTimer_ = FlxTimer::create();
  typingTimer_->start(
      0.05,
      [this, state](FlxTimer& timer) {
        typeNext(*state);
        // The first character comes after 0.05 seconds; each later delay is drawn anew for an
        // uneven rhythm.
        timer.time = FlxG::random.floatRange(0.04, 0.09);
      },
      static_cast<int>(splitWords.size()));
}

void Alphabet::typeNext(TypingState& state) {
  const int i = state.index;
  const std::string c = i < static_cast<int>(splitWords.size()) ? splitWords[i] : "";
  if (i < static_cast<int>(_finalText.size()) && _finalText[i] == '\n') {
    yMulti += 1;
    // Keeps the width of the last glyph in the old row from being added to the new row's pen.
    xPosResetted = true;
    state.pen = 0;
    state.row += 1;
  }
  if (c == " ") lastWasSpace = true;
  const bool digit = contains(AlphaCharacter::numbers, c);
  const bool symbol = contains(AlphaCharacter::symbols, c);
  const bool letter = contains(AlphaCharacter::alphabet, lower(c));
  if (digit || symbol || letter) placeTypedGlyph(state, c, digit, symbol);
  state.index += 1;
}

void Alphabet::placeTypedGlyph(TypingState& state, const std::string& c, bool digit, bool symbol) {
  if (lastSprite && !xPosResetted) {
    lastSprite->updateHitbox();
    // Adds up widths instead of reading the last glyph's x, which may include the shift of 90
    // below. From pen 0, a width of 40 gives 43, or 63 after a space.
    state.pen += lastSprite->width + 3;
  } else {
    xPosResetted = false;
  }
  if (lastWasSpace) {
    state.pen += 20;
    lastWasSpace = false;
  }
  // yMulti starts at 1, so the first row is at 55 and the second at 110. createLetter() replaces
  // this with a y worked out from row, which is why row is set before it.
  auto glyph = std::make_shared<AlphaCharacter>(state.pen, 55 * yMulti);
  glyph->row = state.row;
  if (isBold) {
    glyph->createBold(c);
  } else {
    if (digit)
      glyph->createNumber(c);
    else if (symbol)
      glyph->createSymbol(c);
    else
      glyph->createLetter(c);
    glyph->x += 90;
  }
  // About four glyphs in ten play one of four sounds.
  if (FlxG::random.floatRange(0, 100) < 40)
    FlxG::sound.play(Paths::sound("GF_" + std::to_string(FlxG::random.intRange(1, 4))));
  add(glyph);
  lastSprite = glyph;
  fitHitboxToGlyphs();
}

void Alphabet::update(double elapsed) {
  if (isMenuItem) {
    const double scaled = targetY * 1.3;
    // Each call covers 30% of the remaining way. With targetY 1 and a screen height of 720, y
    // heads for 156 + 345.6 = 501.6 and x for 110.
    y += (scaled * 120 + FlxG::height * 0.48 - y) * 0.3;
    x += (targetY * 20 + 90 - x) * 0.3;
  }
  FlxTypedSpriteGroup<AlphaCharacter>::update(elapsed);
}
