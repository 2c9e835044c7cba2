#pragma once
// Stands in for a menu screen that does not exist yet (free play, story menu, options):
// shows nothing and remembers which menu it replaces.
#include <string>
#include <utility>

#include "engine/game/FlxState.h"

class MenuPlaceholderState : public FlxState {
 public:
  explicit MenuPlaceholderState(std::string menu) : menu(std::move(menu)) {}
  const std::string menu;  // "freeplay", "story", "options", "mainmenu"
};
