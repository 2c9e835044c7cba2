/*
 * Turns accuracy and hit counters into grade text, and rounds numbers for display.
 */
#include "play/Ranking.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

double Ranking::truncateFloat(double number, int precision) {
  const double scale = std::pow(10.0, precision);
  // 12.3456 at precision 2 becomes 1235, then 12.35. The scaled number must fit in 32 bits.
  const auto whole = static_cast<int32_t>(std::floor(number * scale + 0.5));
  return whole / scale;
}

std::string Ranking::comboClass(int misses, int shits, int bads, int goods) {
  if (misses == 0 && bads == 0 && shits == 0 && goods == 0) return "(MFC)";
  if (misses == 0 && bads == 0 && shits == 0 && goods >= 1) return "(GFC)";
  // Reached only with some bads or shits, as the tests above took the other missless plays.
  if (misses == 0) return "(FC)";
  if (misses < 10) return "(SDCB)";
  return "(Clear)";
}

std::string Ranking::letterGrade(double accuracy) {
  static constexpr std::array<std::pair<double, const char*>, 15> grades = {{
      {99.9935, " AAAAA"}, {99.98, " AAAA:"}, {99.97, " AAAA."}, {99.955, " AAAA"}, {99.9, " AAA:"},
      {99.8, " AAA."},     {99.7, " AAA"},    {99, " AA:"},      {96.5, " AA."},    {93, " AA"},
      {90, " A:"},         {85, " A."},       {80, " A"},        {70, " B"},        {60, " C"},
  }};
  // Thresholds must stay in falling order, since the first one reached wins: 98 passes over 99 and
  // stops at 96.5, " AA.".
  for (const auto& [threshold, grade] : grades)
    if (accuracy >= threshold) return grade;
  return " D";
}

std::string Ranking::generate(double accuracy, int misses, int shits, int bads, int goods) {
  if (accuracy == 0) return "N/A";
  return comboClass(misses, shits, bads, goods) + letterGrade(accuracy);
}
