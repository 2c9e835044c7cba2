/*
 * Supplies what the widgets share: recursion through nested widgets for scroll factor and focus,
 * painted boxes, and pointer tests in the widget's own coordinates. clickIn builds on mouseIn and
 * then claims the click, and updateTopFirst visits the last-added member first so that it gets the
 * first chance to claim.
 */
#include "engine/ui/FlxUIWidget.h"

#include <SDL.h>

#include "engine/game/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"

void FlxUIWidget::setScrollFactorDeep(double sx, double sy) {
  sync();
  scrollFactor.set(sx, sy);
  for (auto& member : group.members) {
    if (!member) continue;
    if (auto* widget = dynamic_cast<FlxUIWidget*>(member.get())) widget->setScrollFactorDeep(sx, sy);
    else member->scrollFactor.set(sx, sy);
  }
}

void FlxUIWidget::dropFocus() {
  for (auto& member : group.members)
    if (auto* widget = dynamic_cast<FlxUIWidget*>(member.get())) widget->dropFocus();
}

void FlxUIWidget::paintBox(FlxSprite& sprite, int w, int h, FlxColor fill, FlxColor border) {
  // The surface starts out all border, and the fill goes one pixel inside: a 10 x 6 box gets an 8
  // x 4 interior. At 2 pixels or less in either direction only the border colour is left.
  auto graphic = FlxGraphic::fromColor(std::max(1, w), std::max(1, h), border);
  SDL_Surface* surface = graphic ? graphic->surface() : nullptr;
  if (surface && w > 2 && h > 2) {
    SDL_Rect inner{1, 1, w - 2, h - 2};
    SDL_FillRect(surface, &inner, fill);
    graphic->markDirty();
  }
  sprite.loadGraphic(graphic);
}

std::shared_ptr<FlxSprite> FlxUIWidget::makeBox(int w, int h, FlxColor fill, FlxColor border) {
  auto box = std::make_shared<FlxSprite>();
  paintBox(*box, w, h, fill, border);
  return box;
}

std::shared_ptr<FlxText> FlxUIWidget::makeLabel(const std::string& text, double fieldWidth, int size) {
  auto label = std::make_shared<FlxText>(0, 0, fieldWidth, text, size);
  label->setColor(FlxUISkin::kText);
  return label;
}

bool FlxUIWidget::mouseIn(double rx, double ry, double w, double h) const {
  FlxObject area(x + rx, y + ry, w, h);
  area.scrollFactor = scrollFactor;
  return FlxG::mouse.overlaps(area);
}

bool FlxUIWidget::clickIn(double rx, double ry, double w, double h) const {
  // claimClick must come last: a click outside the rectangle has to stay free for other widgets.
  return FlxG::mouse.justPressed() && mouseIn(rx, ry, w, h) && FlxUI::claimClick();
}

void FlxUIWidget::updateTopFirst(double elapsed) {
  sync();
  FlxObject::update(elapsed);
  sync();
  for (size_t i = group.members.size(); i-- > 0;) {
    auto member = group.members[i];
    if (member && member->exists && member->active) member->update(elapsed);
  }
}
