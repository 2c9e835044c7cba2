/*
 * Pairs a public shader with private copies of the wave settings, which the setters keep in step.
 */
#pragma once
// Owns one wave shader and writes its parameters; update() advances its time.
#include "stage/WiggleEffectType.h"
#include "stage/WiggleShader.h"

class WiggleEffect {
 public:
  WiggleEffect();

  // Writing to its lists directly bypasses the private copies, so the getters would go on
  // returning the older values.
  WiggleShader shader;

  WiggleEffectType effectType() const { return effectType_; }
  double waveSpeed() const { return waveSpeed_; }
  double waveFrequency() const { return waveFrequency_; }
  double waveAmplitude() const { return waveAmplitude_; }
  WiggleEffectType setEffectType(WiggleEffectType value);
  double setWaveSpeed(double value);
  double setWaveFrequency(double value);
  double setWaveAmplitude(double value);

  void update(double elapsed);

 private:
  WiggleEffectType effectType_ = WiggleEffectType::DREAMY;
  double waveSpeed_ = 0;
  double waveFrequency_ = 0;
  double waveAmplitude_ = 0;
};
