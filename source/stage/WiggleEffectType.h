#pragma once
// The kinds of wave distortion; the numbers are what the shader's effectType expects.
enum class WiggleEffectType { DREAMY = 0, WAVY = 1, HEAT_WAVE_HORIZONTAL = 2, HEAT_WAVE_VERTICAL = 3, FLAG = 4 };
