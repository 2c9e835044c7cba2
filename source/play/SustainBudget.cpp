/*
 * Charges each hold's pieces to a running total that starts at the head count.
 */
#include "play/SustainBudget.h"

#include <algorithm>
#include <cmath>

SustainBudget::SustainBudget(int heads) : used_(std::clamp(heads, 0, kPerChart)) {}

int SustainBudget::take(double sustainLength, double stepCrochet) {
  // Written as negated tests so that NaN also gives 0 pieces.
  if (!(stepCrochet > 0) || !(sustainLength > 0)) return 0;
  const double wanted = std::floor(sustainLength / stepCrochet);
  const double allowed = std::min<double>(kPerHold, kPerChart - used_);
  // Clamped before the cast, so a huge quotient cannot overflow int.
  const int pieces = static_cast<int>(std::clamp(wanted, 0.0, allowed));
  if (wanted > pieces) cut_ = true;
  used_ += pieces;
  return pieces;
}
