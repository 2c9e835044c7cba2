#pragma once
// A singing character: offsets per animation, two-part dances, the opponent's return
// from singing and mirroring on the player's side. What each key is made of lives in
// CharacterTable.
#include <array>
#include <map>
#include <string>

#include "engine/display/FlxSprite.h"

class Character : public FlxSprite {
 public:
  Character(double x, double y, const std::string& character = "bf", bool isPlayer = false);

  std::map<std::string, std::array<double, 2>> animOffsets;
  bool debugMode = false;
  bool isPlayer = false;
  std::string curCharacter = "bf";
  double holdTimer = 0;
  bool danced = false;

  void addOffset(const std::string& name, double x = 0, double y = 0);
  void playAnim(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
  void dance();
  void update(double elapsed) override;

 protected:
  // The current animation's name; "" when the key built no animation.
  std::string currentName() const;
  bool currentFinished() const;

 private:
  void mirrorForPlayer();
  void swapFrames(const std::string& a, const std::string& b);
};
