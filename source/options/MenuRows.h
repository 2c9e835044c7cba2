#pragma once
// The selection rule the options screen, the replay browser and freeplay share: the selection
// wraps at both ends, the selected row is opaque and the others fade to 0.6 as they glide.
#include "engine/group/FlxGroup.h"

class Alphabet;

class MenuRows {
 public:
  // The selection moved by `change` over the group's rows, wrapping at both ends.
  static int moved(const FlxTypedGroup<Alphabet>& rows, int selected, int change);
  // Every row's place relative to the selected one, and its alpha.
  static void highlight(FlxTypedGroup<Alphabet>& rows, int selected);
};
