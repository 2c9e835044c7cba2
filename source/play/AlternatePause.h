#pragma once
// The joke pause screen that one pause in a thousand opens instead of the pause menu: the
// song is left, and the only ways out are replaying it from the start or the main menu.
#include <memory>

#include "core/MusicBeatState.h"

class FlxSprite;

class AlternatePause : public MusicBeatState {
 public:
  AlternatePause();
  void create() override;
  void update(double elapsed) override;
  // Swaps the selection and shows it on the buttons.
  void changeThing();

  std::shared_ptr<FlxSprite> replayButton;
  std::shared_ptr<FlxSprite> cancelButton;
  bool replaySelect = false;
};
