#pragma once

// Fills the missing settings of the bound save record with their defaults, then applies
// the timing window, the watermark flag and the frame-rate cap. Never flushes.
class TyvoEngineData {
 public:
  static void initSave();
};
