#pragma once
// The wave shader's parameters. The renderer runs no custom fragment programs, so the
// distortion itself is the plain function displace(), which mirrors the program.
#include <vector>

#include "engine/addons/FlxPoint.h"

class WiggleShader {
 public:
  // One-element lists, as the shader parameters are written.
  std::vector<double> uTime;
  std::vector<int> effectType{0};
  std::vector<double> uSpeed{0};
  std::vector<double> uFrequency{0};
  std::vector<double> uWaveAmplitude{0};

  // The displaced texture coordinate of (x, y) for the current parameters.
  FlxPoint displace(double x, double y) const;
};
