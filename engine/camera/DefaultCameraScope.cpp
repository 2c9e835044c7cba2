#include "engine/camera/DefaultCameraScope.h"

#include "engine/game/FlxG.h"

DefaultCameraScope::DefaultCameraScope(const std::vector<std::shared_ptr<FlxCamera>>& groupCameras) {
  if (groupCameras.empty()) return;
  saved_ = FlxG::cameras.defaults;
  FlxG::cameras.defaults = groupCameras;
  swapped_ = true;
}

DefaultCameraScope::~DefaultCameraScope() {
  if (swapped_) FlxG::cameras.defaults = std::move(saved_);
}
