#pragma once
// Each player's id and input action set; screens read player1->controls.
#include <memory>

#include "core/Controls.h"
#include "core/KeyboardScheme.h"

class PlayerSettings {
 public:
  static std::shared_ptr<PlayerSettings> player1;
  static std::shared_ptr<PlayerSettings> player2;
  static int numPlayers;
  static int numAvatars;

  // Makes player one (Solo keys) once; binds the first active gamepad to player one and
  // the second to player two (made without keys), each by the id the engine reports and
  // only once per player.
  static void init();
  static void reset();

  PlayerSettings(int id, KeyboardScheme scheme);
  void setKeyboardScheme(KeyboardScheme scheme);

  int id;
  std::shared_ptr<Controls> controls;

 private:
  static void bindGamepad(PlayerSettings& player, int gamepadId);
};
