#pragma once
// The options screen; an empty screen until the options are built.
#include "core/MusicBeatState.h"

class OptionsMenu : public MusicBeatState {
 public:
  void create() override;
};
