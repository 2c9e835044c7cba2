#pragma once
// Offset, width factor and own facing of one story-menu character.
struct CharacterSetting {
  CharacterSetting(int x = 0, int y = 0, double scale = 1.0, bool flipped = false)
      : x(x), y(y), scale(scale), flipped(flipped) {}
  int x;
  int y;
  double scale;
  bool flipped;
};
