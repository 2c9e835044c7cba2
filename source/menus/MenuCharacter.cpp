/*
 * Draws a story-menu character from one shared atlas. The constructor registers the animations of
 * all characters, so setCharacter() only has to pick one and apply its offset, scale and facing. A
 * new character needs an entry in both tables under the same name.
 */
#include "menus/MenuCharacter.h"

#include <utility>
#include <vector>

#include "core/Paths.h"
#include "engine/core/Trace.h"

const std::map<std::string, CharacterSetting> MenuCharacter::settings = {
    {"bf", {0, -20, 1.0, true}},          {"gf", {50, 80, 1.5, true}},
    {"dad", {-15, 130, 1.0, false}},      {"spooky", {20, 30, 1.0, false}},
    {"vex", {0, 0, 1.0, true}},           {"mom", {-30, 140, 0.85, false}},
    {"parents-christmas", {100, 130, 1.8, false}}, {"kohai", {-40, -45, 1.4, false}},
    {"vireel", {0, 100, 0.9, false}},
};

namespace {

struct MenuAnimation {
  const char* name;
  const char* prefix;
  bool looped;
};

// "bfConfirm" has no entry in settings, so setCharacter() would hide the sprite for it; it has to
// be played directly.
const std::vector<MenuAnimation> kAnimations = {
    {"bf", "BF idle dance white", true},
    {"bfConfirm", "BF HEY!!", false},
    {"gf", "GF Dancing Beat WHITE", true},
    {"dad", "Dad idle dance BLACK LINE", true},
    {"spooky", "spooky dance idle BLACK LINES", true},
    {"vex", "Vex Idle Dance", true},
    {"mom", "Mom Idle BLACK LINES", true},
    {"parents-christmas", "Parent Christmas Idle", true},
    {"kohai", "KOHAI idle Black Lines", true},
    {"vireel", "vireel idle", true},
};

}  // namespace

MenuCharacter::MenuCharacter(int x, int y, double scale, bool flipped) : FlxSprite(x, y), flipped(flipped) {
  antialiasing = true;
  setFrames(Paths::getSparrowAtlas("campaign_menu_UI_characters"));
  for (const auto& anim : kAnimations) animation.addByPrefix(anim.name, anim.prefix, 24, anim.looped);
  // This scale stays in the hitbox width, which setCharacter() multiplies by the character's own
  // scale.
  setGraphicSize(static_cast<int>(width * scale));
  updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& character) {
  const auto setting = settings.find(character);
  if (setting == settings.end()) {
    if (!character.empty()) ZV_TRACE("No menu character " + character);
    visible = false;
    return;
  }
  visible = true;
  animation.play(character);
  offset.set(setting->second.x, setting->second.y);
  // From the hitbox width, which setGraphicSize leaves alone: repeated keys never compound.
  setGraphicSize(static_cast<int>(width * setting->second.scale));
  // Mirrored only when the wanted facing differs from the character's own: "bf" is mirrored in a
  // sprite built with flipped false, not with true.
  flipX = flipped != setting->second.flipped;
}
