/*
 * Builds the shared backdrop and text lines; the caller has to add what it gets to its own screen.
 */
#include "options/MenuBackdrop.h"

#include "core/Paths.h"
#include "engine/display/FlxSprite.h"
#include "engine/text/FlxText.h"

std::shared_ptr<FlxSprite> MenuBackdrop::make() {
  auto bg = std::make_shared<FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->setColor(0xFFEA71FD);
  bg->setGraphicSize(static_cast<int>(bg->width * 1.1));
  // The hitbox takes the enlarged size first, so that the centring below works from it.
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = true;
  return bg;
}

std::shared_ptr<FlxText> MenuBackdrop::screenText(double x, double y, const std::string& text) {
  auto line = std::make_shared<FlxText>(x, y, 0, text, 12);
  line->scrollFactor.set(0, 0);
  // The 16 here replaces the size 12 given to the constructor.
  line->setFormat("VCR OSD Mono", 16, FlxColors::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColors::BLACK);
  return line;
}
