#pragma once
// The error-function approximation and the accuracy curve that weighs a hit by its timing error.

class AccuracyCurve {
 public:
  // Abramowitz and Stegun 7.1.26.
  static constexpr double a1 = 0.254829592;
  static constexpr double a2 = -0.284496736;
  static constexpr double a3 = 1.421413741;
  static constexpr double a4 = -1.453152027;
  static constexpr double a5 = 1.061405429;
  static constexpr double p = 0.3275911;

  static double erf(double x);
  // m: |timing error| in ms; ts: time scale. From 1 (on time) down to -5.5.
  static double hitValue(double m, double ts);

  // Chart counters over PlayState::SONG; nothing calls them.
  static int getNotes();
  static int getHolds();
  static int getMapMaxScore();
};
