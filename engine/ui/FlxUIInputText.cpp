/*
 * A one-line text field that edits a UTF-8 string at a caret kept as a byte offset. A click inside
 * takes the focus and holds the keys for this field; while focused, update() passes typed text and
 * editing keys to edit(). Changes go through refresh(), which redraws the label and places the
 * caret bar. The callback gets the text with "input", "enter" or "focus_lost".
 */
#include "engine/ui/FlxUIInputText.h"

#include <algorithm>

#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"

namespace {
// Caret moves and deletions step over whole UTF-8 characters.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Steps back over continuation bytes to the start of a character: after a two-byte character at
// offset 0, i = 2 goes to 1 and then to 0.
size_t previousChar(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && continuation(s[i])) --i;
  return i;
}
size_t nextChar(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && continuation(s[i])) ++i;
  return i;
}
}  // namespace

FlxUIInputText::FlxUIInputText(double x_, double y_, int width_, const std::string& text, int size)
    : FlxUIWidget(x_, y_), fieldWidth_(std::max(8, width_)) {
  label_ = makeLabel("", 0, size);
  label_->x = 2;
  // Measured while empty, so the field's height depends on the font and not on the text.
  label_->updateHitbox();
  const int fieldHeight = std::max(size + 6, static_cast<int>(label_->height) + 2);
  field_ = makeBox(fieldWidth_, fieldHeight, 0xFFFFFFFF);
  add(field_);
  add(label_);
  caretBar_ = std::make_shared<FlxSprite>(2, 1);
  caretBar_->makeGraphic(1, fieldHeight - 2, FlxUISkin::kText);
  caretBar_->visible = false;
  add(caretBar_);
  width = fieldWidth_;
  height = fieldHeight;
  setText(text);
}

// Also releases the keys when the field is deleted without onDestroy() having run.
FlxUIInputText::~FlxUIInputText() { FlxG::keys.letGo(this); }

void FlxUIInputText::onDestroy() {
  FlxG::keys.letGo(this);
  FlxUIWidget::onDestroy();
}

void FlxUIInputText::setText(const std::string& text) {
  text_ = text;
  // A shorter text must not leave the caret past its end, where substr() and insert() would throw.
  caret_ = std::min(caret_, text_.size());
  refresh();
}

void FlxUIInputText::setFocus(bool on) {
  // update() removes the focus on each press elsewhere; without this check every such press would
  // report "focus_lost".
  if (focus_ == on) return;
  focus_ = on;
  blink_ = 0;
  if (on) FlxG::keys.holdFor(this);
  else FlxG::keys.letGo(this);
  if (!on && callback) callback(text_, "focus_lost");
  refresh();
}

void FlxUIInputText::refresh() {
  label_->setText(text_);
  // Width of the text before the caret places the caret bar.
  FlxText probe(0, 0, 0, text_.substr(0, caret_), label_->size());
  probe.updateHitbox();
  const double before = caret_ == 0 ? 0 : probe.width;
  // Keeps the bar inside the field: in a field 100 wide, text 150 wide puts it at 2 + 96 = 98.
  caretBar_->x = label_->x + std::min<double>(before, fieldWidth_ - 4);
  caretBar_->visible = focus_;
}

void FlxUIInputText::edit() {
  const size_t caretBefore = caret_;
  bool changed = false;
  const std::string& typed = FlxG::keys.typed();
  if (!typed.empty()) {
    std::string printable;
    // Drops control characters. The unsigned cast lets bytes of 128 and above through, so
    // multi-byte characters stay whole.
    for (char c : typed)
      if (static_cast<unsigned char>(c) >= 32 && c != 127) printable += c;
    text_.insert(caret_, printable);
    caret_ += printable.size();
    changed = !printable.empty();
  }
  if (keyJustPressed(FlxKey::BACKSPACE) && caret_ > 0) {
    const size_t from = previousChar(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    changed = true;
  }
  if (keyJustPressed(FlxKey::DELETE) && caret_ < text_.size()) {
    text_.erase(caret_, nextChar(text_, caret_) - caret_);
    changed = true;
  }
  if (keyJustPressed(FlxKey::LEFT)) caret_ = previousChar(text_, caret_);
  if (keyJustPressed(FlxKey::RIGHT)) caret_ = nextChar(text_, caret_);
  if (keyJustPressed(FlxKey::HOME)) caret_ = 0;
  if (keyJustPressed(FlxKey::END)) caret_ = text_.size();
  if (changed || caret_ != caretBefore) refresh();
  // Sent before "enter", so text typed in the same update is reported first; "focus_lost" follows
  // last.
  if (changed && callback) callback(text_, "input");
  if (keyJustPressed(FlxKey::ENTER) && callback) callback(text_, "enter");
  if (keyJustPressed(FlxKey::ENTER) || keyJustPressed(FlxKey::ESCAPE)) setFocus(false);
}

bool FlxUIInputText::keyJustPressed(FlxKey key) const { return FlxG::keys.fieldJustPressed(this, key); }

void FlxUIInputText::update(double elapsed) {
  FlxUIWidget::update(elapsed);
  if (FlxG::mouse.justPressed()) {
    if (mouseIn(0, 0, width, height) && FlxUI::claimClick()) {
      caret_ = text_.size();
      setFocus(true);
    } else {
      setFocus(false);
    }
  }
  if (!focus_) return;
  blink_ += elapsed;
  edit();
}

void FlxUIInputText::draw() {
  // The bar changes state every 0.5 of blink_: 0.7 gives 1 and hides it, 1.2 gives 2 and shows it.
  caretBar_->visible = focus_ && static_cast<int>(blink_ * 2) % 2 == 0;
  FlxUIWidget::draw();
}
