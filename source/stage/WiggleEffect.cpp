/*
 * Each setter stores its value in a private field for the getters and in the shader's one-element
 * list for displace().
 */
#include "stage/WiggleEffect.h"

WiggleEffect::WiggleEffect() { shader.uTime = {0}; }

WiggleEffectType WiggleEffect::setEffectType(WiggleEffectType value) {
  effectType_ = value;
  shader.effectType = {static_cast<int>(value)};
  return value;
}

double WiggleEffect::setWaveSpeed(double value) {
  waveSpeed_ = value;
  shader.uSpeed = {value};
  return value;
}

double WiggleEffect::setWaveFrequency(double value) {
  waveFrequency_ = value;
  shader.uFrequency = {value};
  return value;
}

double WiggleEffect::setWaveAmplitude(double value) {
  waveAmplitude_ = value;
  shader.uWaveAmplitude = {value};
  return value;
}

void WiggleEffect::update(double elapsed) {
  // An emptied list gets its element back first, since indexing an empty vector is undefined.
  if (shader.uTime.empty()) shader.uTime.push_back(0);
  shader.uTime[0] += elapsed;
}
