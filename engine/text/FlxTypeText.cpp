/*
 * Reveals and optionally erases a target string by passing ever longer or shorter prefixes of it
 * to the base class's setText(). update() adds elapsed time to a timer and spends it one delay per
 * character. Typing and erasing exclude each other, and completeTyping() is the step from one to
 * the other.
 */
#include "engine/text/FlxTypeText.h"

#include "engine/audio/FlxSound.h"
#include "engine/game/FlxG.h"
#include "engine/text/TextLayout.h"

namespace {
// Sums of 1/120 s steps fall a hair short of the delay; count them as reaching it.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

FlxTypeText::FlxTypeText(double x_, double y_, double fieldWidth, const std::string& text, int size)
    : FlxText(x_, y_, fieldWidth, "", size), finalText_(text) {}

void FlxTypeText::resetText(const std::string& text) {
  finalText_ = text;
  typing_ = erasing_ = false;
  timer_ = 0;
  showLength(0);
}

void FlxTypeText::start(double newDelay, bool forceRestart, bool autoErase, std::function<void()> callback) {
  delay = newDelay;
  autoErase_ = autoErase;
  if (callback) completeCallback = std::move(callback);
  typing_ = true;
  erasing_ = false;
  timer_ = 0;
  if (forceRestart) showLength(0);
}

void FlxTypeText::skip() {
  // Once everything shows and typing has ended, a further skip does nothing, so the callback is
  // not run twice.
  if (!typing_ && shown_ == finalText_.size()) return;
  showLength(finalText_.size());
  completeTyping();
}

void FlxTypeText::update(double elapsed) {
  FlxText::update(elapsed);
  if (typing_) type(elapsed);
  else if (erasing_) erase(elapsed);
}

void FlxTypeText::type(double elapsed) {
  timer_ += elapsed;
  while (typing_ && shown_ < finalText_.size() && timer_ + kTimeEpsilon >= delay) {
    // Subtracting keeps the remainder for later: with a delay of 0.05, an update of 0.12 types two
    // characters and carries over 0.02.
    timer_ -= delay;
    typeOne();
    if (delay <= 0) break;  // a zero delay types one character per update
  }
  // Outside the loop so that an empty target also completes, on the first update after start().
  if (typing_ && shown_ >= finalText_.size()) completeTyping();
}

void FlxTypeText::typeOne() {
  showLength(shown_ + TextLayout::charLength(finalText_, shown_));
  if (!sounds.empty()) {
    const auto& sound = FlxG::random.getObject(sounds);
    if (sound) sound->play(true);
  }
}

void FlxTypeText::erase(double elapsed) {
  timer_ += elapsed;
  while (shown_ > 0 && timer_ + kTimeEpsilon >= eraseDelay) {
    timer_ -= eraseDelay;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so a two-byte character goes as a
    // whole.
    size_t back = shown_ - 1;
    while (back > 0 && (static_cast<unsigned char>(finalText_[back]) & 0xC0) == 0x80) --back;
    showLength(back);
    if (eraseDelay <= 0) break;
  }
  if (shown_ == 0) erasing_ = false;
}

void FlxTypeText::completeTyping() {
  typing_ = false;
  timer_ = 0;
  erasing_ = autoErase_;
  // The state is settled first, so what the callback sets through start() or resetText() is not
  // overwritten afterwards.
  if (completeCallback) completeCallback();
}

void FlxTypeText::showLength(size_t bytes) {
  shown_ = std::min(bytes, finalText_.size());
  setText(finalText_.substr(0, shown_));
}
