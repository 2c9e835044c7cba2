#include "menus/LoadingState.h"

#include <string>

#include "core/Paths.h"
#include "engine/audio/FlxSound.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"

std::shared_ptr<FlxState> LoadingState::getNextState(std::shared_ptr<FlxState> target, bool stopMusic) {
  Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
  if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
  return target;
}
