#pragma once
// One character slot of the story menu: the character's idle dance with its offset,
// scale and facing, or nothing for the empty key.
#include <map>
#include <string>

#include "engine/display/FlxSprite.h"
#include "menus/CharacterSetting.h"

class MenuCharacter : public FlxSprite {
 public:
  static const std::map<std::string, CharacterSetting> settings;

  MenuCharacter(int x, int y, double scale, bool flipped);
  // "" and keys without a setting hide the slot and change nothing else.
  void setCharacter(const std::string& character);

  bool flipped = false;
};
