/*
 * Rates the error against a fixed 166, then maps the rating to points; an unlisted rating earns 0.
 */
#include "play/ConvertScore.h"

#include "play/Ratings.h"

int ConvertScore::convertScore(double noteDiff) {
  const std::string rating = Ratings::CalculateRating(noteDiff, 166);
  if (rating == "shit") return -300;
  if (rating == "bad") return 0;
  if (rating == "good") return 200;
  if (rating == "sick") return 350;
  return 0;
}
