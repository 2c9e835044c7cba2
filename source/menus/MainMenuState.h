#pragma once
// The main menu; an empty screen until the menus are built.
#include "core/MusicBeatState.h"

class MainMenuState : public MusicBeatState {
 public:
  void create() override;
};
