/*
 * A glyph starts with a position only; one of the create methods then gives it its picture.
 */
#pragma once
// One glyph of the sprite-sheet font.
#include <string>

#include "engine/display/FlxSprite.h"

class AlphaCharacter : public FlxSprite {
 public:
  static const std::string alphabet;
  static const std::string numbers;
  static const std::string symbols;

  AlphaCharacter(double x, double y);

  // createLetter() moves down 60 pixels for each row, so set this before calling it.
  int row = 0;

  void createBold(const std::string& letter);
  void createLetter(const std::string& letter);
  void createNumber(const std::string& letter);
  void createSymbol(const std::string& letter);

 private:
  void show(const std::string& name, const std::string& prefix);
};
