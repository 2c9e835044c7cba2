#pragma once

// Fills the missing settings of the bound save record with their defaults, then applies
// the timing window, the watermark flag and the frame-rate cap. Never flushes.
class TyvoEngineData {
 public:
  // The frame-rate caps start-up keeps; anything else becomes the default.
  static constexpr int minFpsCap = 60;
  static constexpr int maxFpsCap = 285;
  static constexpr int defaultFpsCap = 120;

  static void initSave();
};
