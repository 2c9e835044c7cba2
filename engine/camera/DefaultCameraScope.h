#pragma once
// While a group with cameras of its own draws, its list stands in for the default
// cameras, so members without cameras (added before or after the list was set) draw
// where the group does. Restores the previous defaults on leaving, so scopes nest.
#include <memory>
#include <vector>

class FlxCamera;

class DefaultCameraScope {
 public:
  explicit DefaultCameraScope(const std::vector<std::shared_ptr<FlxCamera>>& groupCameras);
  ~DefaultCameraScope();
  DefaultCameraScope(const DefaultCameraScope&) = delete;
  DefaultCameraScope& operator=(const DefaultCameraScope&) = delete;

 private:
  bool swapped_ = false;
  std::vector<std::shared_ptr<FlxCamera>> saved_;
};
