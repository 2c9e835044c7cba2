/*
 * Picks a rating by testing the widest limit first; at scale 1, exactly 90 ms is still good.
 */
#include "play/Ratings.h"

#include "core/Conductor.h"

std::string Ratings::CalculateRating(double diff, std::optional<double> customSafeZone) {
  const double ts = customSafeZone ? *customSafeZone / 166.0 : Conductor::timeScale;
  if (diff > 135 * ts) return "shit";
  if (diff > 90 * ts) return "bad";
  if (diff > 45 * ts) return "good";
  return "sick";
}
