#pragma once
// The rating of a hit from the size of its timing error, scaled by the hit window.
#include <optional>
#include <string>

class Ratings {
 public:
  // diff: |note time - song position| in ms. Without a custom zone the window follows
  // Conductor::timeScale; with one, the scale is zone / 166.
  static std::string CalculateRating(double diff, std::optional<double> customSafeZone = std::nullopt);
};
