#pragma once
// The story menu; an empty screen until the menus are built.
#include <vector>

#include "core/MusicBeatState.h"

class StoryMenuState : public MusicBeatState {
 public:
  inline static std::vector<bool> weekUnlocked = {true, true, true, true, true, true, true, true, true};

  void create() override;
};
