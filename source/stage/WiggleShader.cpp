/*
 * Shifts a texture coordinate by a sine wave whose phase is time times speed; the effect type
 * picks the axes.
 */
#include "stage/WiggleShader.h"

#include <cmath>

namespace {

template <typename T>
T first(const std::vector<T>& list) {
  // An empty list reads as zero, as uTime does on a shader nothing has written to.
  return list.empty() ? T{} : list[0];
}

}  // namespace

FlxPoint WiggleShader::displace(double x, double y) const {
  const double f = first(uFrequency), a = first(uWaveAmplitude);
  const double ts = first(uTime) * first(uSpeed);
  switch (first(effectType)) {
    case 0: return {x + std::sin(y * f + ts) * a, y};
    case 1: return {x, y + std::sin(x * f + ts) * a};
    case 2: return {x + std::sin(x * f + ts) * a, y};
    case 3: return {x, y + std::sin(y * f + ts) * a};
    case 4: return {x + std::sin(x * f + 5 * y + ts) * a, y + std::sin(y * f + 10 * x + ts) * a};
    default: return {x, y};
  }
}
