#pragma once
// The grade text of a play and the half-up rounding the score line and presence use.
#include <string>

class Ranking {
 public:
  // floor(number * 10^precision + 0.5) as a 32-bit integer, over 10^precision.
  static double truncateFloat(double number, int precision);
  // A combo class from the counters, then a letter grade from accuracy; "N/A" at 0.
  static std::string generate(double accuracy, int misses, int shits, int bads, int goods);
  static std::string comboClass(int misses, int shits, int bads, int goods);
  static std::string letterGrade(double accuracy);
};
