#pragma once
// The base size the video letterbox uses.
struct GameDimensions {
  static constexpr int width = 1280;
  static constexpr int height = 720;
};
