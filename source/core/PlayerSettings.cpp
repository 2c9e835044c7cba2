/*
 * Holds up to two shared players and connects gamepads to them. init() can be repeated, for
 * instance after a pad is plugged in: existing players are kept, and bindGamepad() skips a pad its
 * player already has.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <string>

#include "engine/game/FlxG.h"

std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;
int PlayerSettings::numPlayers = 0;
int PlayerSettings::numAvatars = 0;

PlayerSettings::PlayerSettings(int id, KeyboardScheme scheme)
    : id(id), controls(std::make_shared<Controls>("player" + std::to_string(id), scheme)) {}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) { controls->setKeyboardScheme(scheme); }

void PlayerSettings::init() {
  if (!player1) {
    // Ids start at 0, so player one's action set is named "player0".
    player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::Solo());
    ++numPlayers;
  }
  const std::vector<int> pads = FlxG::gamepads.getActiveGamepadIDs();
  if (!pads.empty()) bindGamepad(*player1, pads[0]);
  // Player two is made only once a second pad is active, and stays if that pad later goes.
  if (pads.size() >= 2) {
    if (!player2) {
      player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::None());
      ++numPlayers;
    }
    bindGamepad(*player2, pads[1]);
  }
}

void PlayerSettings::bindGamepad(PlayerSettings& player, int gamepadId) {
  auto& bound = player.controls->gamepadsAdded;
  if (std::find(bound.begin(), bound.end(), gamepadId) != bound.end()) return;
  player.controls->addDefaultGamepad(gamepadId);
}

void PlayerSettings::reset() {
  // Drops these references; a PlayerSettings held elsewhere lives on. The next init() makes a new
  // player one and binds the pads anew.
  player1 = nullptr;
  player2 = nullptr;
  numPlayers = 0;
}
