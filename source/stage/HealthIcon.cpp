/*
 * Loads the shared icon grid, registers an animation for each key in the table and plays the
 * requested one. The animations have frame rate 0, so they act as stills that setLosing() switches
 * between, while update() keeps the icon beside an optional tracked sprite.
 */
#include "stage/HealthIcon.h"

#include <utility>
#include <vector>

#include "core/Paths.h"

namespace {

// Numbers are grid cells: dad shows 12 normally and 13 when losing. A repeated cell, as in {21,
// 21}, keeps one face for both.
const std::vector<std::pair<std::string, std::vector<int>>>& iconCells() {
  static const std::vector<std::pair<std::string, std::vector<int>>> cells{
      {"bf", {0, 1}},          {"bf-car", {0, 1}},         {"bf-christmas", {0, 1}},
      {"bf-pixel", {21, 21}},  {"spooky", {2, 3}},         {"vex", {4, 5}},
      {"mom", {6, 7}},         {"mom-car", {6, 7}},        {"captain", {8, 9}},
      {"face", {10, 11}},      {"dad", {12, 13}},          {"kohai", {22, 22}},
      {"kohai-angry", {22, 22}}, {"spirit", {23, 23}},     {"bf-old", {14, 15}},
      {"gf", {16}},            {"gf-christmas", {16}},     {"gf-pixel", {16}},
      {"parents-christmas", {17, 18}}, {"monster", {19, 20}}, {"monster-christmas", {19, 20}},
      {"vireel", {24, 25}}};
  return cells;
}

bool pixelArt(const std::string& key) {
  return key == "bf-pixel" || key == "gf-pixel" || key == "kohai" || key == "kohai-angry" || key == "spirit";
}

}  // namespace

HealthIcon::HealthIcon(const std::string& character, bool isPlayer) : FlxSprite(0, 0) {
  loadGraphic(Paths::image("iconGrid"), true, 150, 150);
  for (const auto& [key, cells] : iconCells()) animation.add(key, cells, 0, false, isPlayer);
  animation.play(character);
  antialiasing = !pixelArt(character);
  scrollFactor.set(0, 0);
}

void HealthIcon::setLosing(bool losing) {
  FlxAnimation* current = animation.curAnim();
  if (!current) return;
  const int cell = losing ? 1 : 0;
  // gf has a single cell, so asking for cell 1 changes nothing.
  if (cell < current->numFrames()) animation.setCurFrame(cell);
}

void HealthIcon::update(double elapsed) {
  FlxSprite::update(elapsed);
  // A tracked sprite at x 100 with width 200 puts the icon at x 310.
  if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}
