#pragma once
// Free play; an empty screen until the menus are built.
#include "core/MusicBeatState.h"

class FreeplayState : public MusicBeatState {
 public:
  void create() override;
};
