#pragma once
// A sprite showing text rendered with SDL2_ttf. The image is remade lazily: before drawing,
// and by regenGraphic() or updateHitbox(). Call one of them after a change before reading
// width or height; the hitbox then follows the rendered size.
#include <string>

#include "engine/display/FlxSprite.h"
#include "engine/text/TextRaster.h"

// "left", "right", "center" (or "centre"), "justify"; anything else is left.
FlxTextAlign flxTextAlignFromName(const std::string& name);

class FlxText : public FlxSprite {
 public:
  // fieldWidth 0: as wide as the text, no wrapping.
  FlxText(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "", int size = 8);

  FlxText& setFormat(const std::string& font, int size = 8, FlxColor color = FlxColors::WHITE,
                     const std::string& alignment = "left",
                     FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                     FlxColor borderColor = FlxColors::TRANSPARENT);
  FlxText& setBorderStyle(FlxTextBorderStyle style, FlxColor color = FlxColors::TRANSPARENT, int size = 1);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  int size() const { return style_.size; }
  void setSize(int size);
  const std::string& font() const { return style_.font; }
  void setFont(const std::string& font);
  // The text colour (not a tint).
  FlxColor color() const { return style_.color; }
  void setColor(FlxColor color);
  FlxTextAlign alignment() const { return style_.align; }
  void setAlignment(FlxTextAlign align);
  void setAlignment(const std::string& name) { setAlignment(flxTextAlignFromName(name)); }
  FlxTextBorderStyle borderStyle() const { return style_.border; }
  FlxColor borderColor() const { return style_.borderColor; }
  void setBorderColor(FlxColor color);
  int borderSize() const { return style_.borderSize; }
  void setBorderSize(int size);
  double fieldWidth() const { return style_.fieldWidth; }
  void setFieldWidth(double width);

  // Renders the text again if anything changed since the last time.
  void regenGraphic();
  void updateHitbox();
  void draw() override;

 private:
  void markDirty() { dirty_ = true; }

  std::string text_;
  TextStyle style_;
  bool dirty_ = true;
};
