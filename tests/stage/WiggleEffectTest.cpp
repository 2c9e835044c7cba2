/*
 * Checks the shader's displacement maths on the CPU, point by point, without drawing. The effect's
 * setters and its update write into the shader's uniform lists, and displace reads them to move
 * one coordinate pair. Time accumulates across updates, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "stage/WiggleEffect.h"

namespace {

TEST(WiggleEffectTest, ZeroAmplitudeLeavesEveryKindUnchanged) {
  for (int kind = 0; kind <= 5; ++kind) {
    WiggleShader shader;
    shader.uTime = {3.2};
    shader.effectType = {kind};
    shader.uSpeed = {2};
    shader.uFrequency = {7};
    shader.uWaveAmplitude = {0};
    const FlxPoint p = shader.displace(0.3, 0.8);
    EXPECT_DOUBLE_EQ(p.x, 0.3) << "kind " << kind;
    EXPECT_DOUBLE_EQ(p.y, 0.8) << "kind " << kind;
  }
}

TEST(WiggleEffectTest, DisplacementFormulaPerKind) {
  WiggleEffect effect;
  effect.setWaveFrequency(10);
  effect.setWaveSpeed(1);
  effect.setWaveAmplitude(0.01);
  // No update has run, so time is 0, and the kind is still the default. 0.157 * 10 is 1.57, almost
  // a quarter turn, so x moves by nearly the whole amplitude of 0.01 while y stays.
  const FlxPoint dreamy = effect.shader.displace(0.5, 0.157);
  EXPECT_NEAR(dreamy.x, 0.5 + 0.01 * std::sin(1.57), 1e-12);
  EXPECT_NEAR(dreamy.x - 0.5, 0.01, 1e-5);
  EXPECT_DOUBLE_EQ(dreamy.y, 0.157);

  effect.setEffectType(WiggleEffectType::FLAG);
  EXPECT_EQ(effect.shader.effectType, std::vector<int>{4});
  // Time is now 0.25 and stays so for the wavy check below, which is why both formulas contain it.
  effect.update(0.25);
  const FlxPoint flag = effect.shader.displace(0.1, 0.2);
  EXPECT_NEAR(flag.x, 0.1 + std::sin(0.1 * 10 + 5 * 0.2 + 0.25) * 0.01, 1e-12);
  EXPECT_NEAR(flag.y, 0.2 + std::sin(0.2 * 10 + 10 * 0.1 + 0.25) * 0.01, 1e-12);

  effect.setEffectType(WiggleEffectType::WAVY);
  const FlxPoint wavy = effect.shader.displace(0.1, 0.2);
  EXPECT_DOUBLE_EQ(wavy.x, 0.1);
  EXPECT_NEAR(wavy.y, 0.2 + std::sin(0.1 * 10 + 0.25) * 0.01, 1e-12);
}

TEST(WiggleEffectTest, UpdateAdvancesTimeAndRestoresAnEmptyList) {
  WiggleEffect effect;
  effect.update(0.5);
  effect.update(0.5);
  EXPECT_EQ(effect.shader.uTime, std::vector<double>{1.0});
  // With the list emptied, the next update starts again from zero instead of reading a missing
  // element: the result is 0.25, not 1.25.
  effect.shader.uTime.clear();
  effect.update(0.25);
  EXPECT_EQ(effect.shader.uTime, std::vector<double>{0.25});
}

}  // namespace
