/*
 * Chooses the cameras an object draws on, the defaults when it lists none.
 */
#include "engine/display/FlxBasic.h"

#include "engine/game/FlxG.h"

const std::vector<std::shared_ptr<FlxCamera>>& FlxBasic::drawCameras() const {
  return cameras.empty() ? FlxG::cameras.defaults : cameras;
}
