/*
 * Eases a week's title toward its slot each frame and, once started, alternates its colour by
 * counting frames.
 */
#include "menus/MenuItem.h"

#include <cmath>

#include "core/Paths.h"
#include "core/SaveData.h"
#include "engine/game/FlxG.h"

int MenuItem::fakeFramerateFor(double elapsed) {
  const double nominal = FlxG::updateFramerate > 0 ? FlxG::updateFramerate : 120;
  const double rate = elapsed > 0 && std::isfinite(elapsed) ? 1 / elapsed : nominal;
  // An elapsed time of 1/60 s gives 6 frames: three white, three tinted. The floor of 1 below
  // keeps update's modulo off zero.
  const double frames = std::floor(std::min(rate, 1000.0) / 10 + 0.5);
  return frames >= 1 ? static_cast<int>(frames) : 1;
}

MenuItem::MenuItem(double x, double y, int weekNum) : FlxSpriteGroup(x, y) {
  fakeFramerate = fakeFramerateFor(FlxG::elapsed);
  week = std::make_shared<FlxSprite>(0, 0, Paths::image("storymenu/week" + std::to_string(weekNum)));
  add(week);
  width = week->width;
  height = week->height;
}

void MenuItem::update(double elapsed) {
  FlxSpriteGroup::update(elapsed);
  const double cap = dyn::toFloat(FlxG::save.get(SaveData::fpsCap));
  // Slot 0 rests at y 480, slot 1 at 600; a cap of 60 closes 17% of the gap per frame.
  if (cap > 0) y += ((targetY * 120 + 480) - y) * (0.17 * 60 / cap);
  if (isFlashing) ++flashingInt;
  week->setColor(flashingInt % fakeFramerate < fakeFramerate / 2 ? 0xFFFFFFFF : 0xFF33FFFF);
}
