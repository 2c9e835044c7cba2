#pragma once
// The title screen. Each creation completes the start-up: mods, replay folder, player
// one's controls, the game's save slot with its defaults, and the high scores.
#include "engine/game/FlxState.h"

class TitleState : public FlxState {
 public:
  void create() override;
  void update(double elapsed) override;
};
