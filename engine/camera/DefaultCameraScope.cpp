#include "engine/camera/DefaultCameraScope.h"

#include <utility>

#include "engine/game/FlxG.h"

DefaultCameraScope::DefaultCameraScope(const std::vector<std::shared_ptr<FlxCamera>>& groupCameras) {
  if (groupCameras.empty()) return;
  // Every group with cameras draws through here each frame: move the old list aside, not copy it.
  saved_ = std::exchange(FlxG::cameras.defaults, groupCameras);
  swapped_ = true;
}

DefaultCameraScope::~DefaultCameraScope() {
  if (swapped_) FlxG::cameras.defaults = std::move(saved_);
}
