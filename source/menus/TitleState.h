#pragma once
// The title screen. Each creation completes the start-up: mods, replay folder, player
// one's controls, the game's save slot with its defaults, and the high scores.
#include "core/MusicBeatState.h"

class TitleState : public MusicBeatState {
 public:
  static bool initialized;
  void create() override;
  void update(double elapsed) override;

 private:
  void startIntro();
};
