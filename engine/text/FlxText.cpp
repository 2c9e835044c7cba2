/*
 * Keeps a text string and its style beside the sprite and turns them into an image only when
 * needed. The setters store a value, clamp it if necessary and mark the text dirty; regenGraphic()
 * does the rendering and clears the mark. Both draw() and updateHitbox() call it first, so several
 * setters in a row cost one render.
 */
#include "engine/text/FlxText.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/graphics/FlxGraphic.h"

FlxTextAlign flxTextAlignFromName(const std::string& name) {
  std::string lower = name;
  // The unsigned char parameter matters: tolower() is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "right") return FlxTextAlign::RIGHT;
  if (lower == "center" || lower == "centre") return FlxTextAlign::CENTER;
  if (lower == "justify") return FlxTextAlign::JUSTIFY;
  return FlxTextAlign::LEFT;
}

namespace {

// No image is wider than the widest graphic; NaN and below one mean no field.
int fieldWidthOf(double width) {
  // NaN fails the comparison and gives 0, as does 0.5, while 150.9 gives 150. The limit is applied
  // as a double because casting a value beyond the range of int is undefined.
  return width >= 1 ? static_cast<int>(std::min(width, double(FlxGraphic::kLargestSide))) : 0;
}

}  // namespace

FlxText::FlxText(double x_, double y_, double fieldWidth, const std::string& text, int size) : FlxSprite(x_, y_) {
  text_ = text;
  style_.size = std::max(1, size);
  style_.fieldWidth = fieldWidthOf(fieldWidth);
  // dirty_ starts true, so this renders at once and the new sprite has an image even for empty
  // text.
  regenGraphic();
}

FlxText& FlxText::setFormat(const std::string& font, int size, FlxColor color, const std::string& alignment,
                            FlxTextBorderStyle borderStyle, FlxColor borderColor) {
  style_.font = font;
  style_.size = std::max(1, size);
  style_.color = color;
  style_.align = flxTextAlignFromName(alignment);
  style_.border = borderStyle;
  style_.borderColor = borderColor;
  markDirty();
  return *this;
}

FlxText& FlxText::setBorderStyle(FlxTextBorderStyle style, FlxColor color, int size) {
  style_.border = style;
  style_.borderColor = color;
  style_.borderSize = std::max(0, size);
  markDirty();
  return *this;
}

void FlxText::setText(const std::string& text) {
  // Setting the same text again keeps the current image, so callers may do it every frame without
  // a render.
  if (text == text_) return;
  text_ = text;
  markDirty();
}

void FlxText::setSize(int size) {
  style_.size = std::max(1, size);
  markDirty();
}

void FlxText::setFont(const std::string& font) {
  style_.font = font;
  markDirty();
}

void FlxText::setColor(FlxColor color) {
  // Only the RGB part counts, as rendering ignores alpha: going from 0xFF112233 to 0x80112233
  // leaves even the stored colour as it was.
  if ((color & 0xFFFFFF) == (style_.color & 0xFFFFFF)) return;
  style_.color = color;
  markDirty();
}

void FlxText::setAlignment(FlxTextAlign align) {
  style_.align = align;
  markDirty();
}

void FlxText::setBorderColor(FlxColor color) {
  style_.borderColor = color;
  markDirty();
}

void FlxText::setBorderSize(int size) {
  style_.borderSize = std::max(0, size);
  markDirty();
}

void FlxText::setFieldWidth(double width) {
  style_.fieldWidth = fieldWidthOf(width);
  markDirty();
}

void FlxText::regenGraphic() {
  if (!dirty_ || isDestroyed()) return;
  // Cleared before rendering, so a failed render keeps its placeholder until the next change
  // instead of being retried on every draw.
  dirty_ = false;
  SDL_Surface* surface = TextRaster::render(text_, style_);
  // Without any font the text still has a (tiny, empty) image, so it is safe to use.
  std::shared_ptr<FlxGraphic> graphic =
      surface ? FlxGraphic::fromSurface(surface) : FlxGraphic::fromColor(1, 1, FlxColors::TRANSPARENT);
  setFrames(FlxTileFrames::fromGraphic(graphic, 0, 0));
}

void FlxText::updateHitbox() {
  regenGraphic();
  FlxSprite::updateHitbox();
}

void FlxText::draw() {
  regenGraphic();
  FlxSprite::draw();
}
