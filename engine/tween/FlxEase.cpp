/*
 * Computes easing curves as pure functions from progress to eased progress, and finds them by name
 * for callers that hold only a string. In-out curves join two scaled halves at the midpoint. Input
 * is generally not clamped: the polynomials simply continue outside 0..1, while the elastic curves
 * and expoInOut hold their end values.
 */
#include "engine/tween/FlxEase.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace FlxEase {

namespace {
constexpr double PI = std::numbers::pi;
constexpr double PI2 = PI / 2;
// Angular frequency of elasticInOut, one full wave per 0.45 of t; the other two elastic curves use
// ELASTIC_PERIOD.
constexpr double EL = 2 * PI / 0.45;
// B1, B2 and B4 are the times at which the bounce arcs meet; B3, B5 and B6 are the midpoints of
// the second, third and fourth arcs.
constexpr double B1 = 1 / 2.75;
constexpr double B2 = 2 / 2.75;
constexpr double B3 = 1.5 / 2.75;
constexpr double B4 = 2.5 / 2.75;
constexpr double B5 = 2.25 / 2.75;
constexpr double B6 = 2.625 / 2.75;
// Must not fall below 1: the elastic curves take asin(1 / amplitude), which is NaN for arguments
// above 1.
constexpr double ELASTIC_AMPLITUDE = 1;
constexpr double ELASTIC_PERIOD = 0.4;
constexpr double BACK = 1.70158;
}  // namespace

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }
// Equals 1 - (1 - t) squared: t = 0.25 gives 0.4375.
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) {
  const double u = t - 1;
  return t <= .5 ? t * t * 2 : 1 - u * u * 2;
}

double cubeIn(double t) { return t * t * t; }
double cubeOut(double t) {
  const double u = t - 1;
  return 1 + u * u * u;
}
// The factor 4 makes the halves meet: 0.125 * 4 is 0.5, and so is 1 - 0.125 * 4.
double cubeInOut(double t) {
  const double u = t - 1;
  return t <= .5 ? t * t * t * 4 : 1 + u * u * u * 4;
}

double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) {
  const double u = t - 1;
  return 1 - u * u * u * u;
}
double quartInOut(double t) {
  // Maps the second half of t to -1..0. For t = 0.75, u is -0.5 and the result is (1 - 0.0625) / 2
  // + 0.5 = 0.96875.
  const double u = t * 2 - 2;
  return t <= .5 ? t * t * t * t * 8 : (1 - u * u * u * u) / 2 + .5;
}

double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) {
  const double u = t - 1;
  return u * u * u * u * u + 1;
}
double quintInOut(double t) {
  const double u = t * 2 - 2;
  return t < .5 ? t * t * t * t * t * 16 : (u * u * u * u * u + 2) / 2;
}

double sineIn(double t) { return -std::cos(PI2 * t) + 1; }
double sineOut(double t) { return std::sin(PI2 * t); }
double sineInOut(double t) { return -std::cos(PI * t) / 2 + .5; }

// Above 1 the root's argument is negative and the result is NaN, so t must not overshoot; circOut
// has the same limit below 0.
double circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double circInOut(double t) {
  return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

// Exact endpoints: the exponential forms miss 0 and 1 by about 1e-3.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
// Only the upper end needs a clamp: at 0 the formula is exactly 0, but at 1 it gives about 0.999.
double expoOut(double t) { return t >= 1 ? 1 : -std::pow(2, -10 * t) + 1; }
double expoInOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

// Dips below 0 before rising: t = 0.5 gives about -0.088. Users of the back curves must accept
// values outside 0..1.
double backIn(double t) { return t * t * ((BACK + 1) * t - BACK); }
double backOut(double t) {
  const double u = t - 1;
  return 1 - u * u * (-(BACK + 1) * u - BACK);
}
double backInOut(double t) {
  // Rescales to 0..2 so each half runs a full curve; subtracting 2 below turns the second half
  // into -1..0. The factor 1.525 strengthens the overshoot, which halving the output would
  // otherwise shrink.
  t *= 2;
  if (t < 1) return t * t * ((BACK * 1.525 + 1) * t - BACK * 1.525) / 2;
  t -= 2;
  return (t * t * ((BACK * 1.525 + 1) * t + BACK * 1.525) + 2) / 2;
}

double elasticIn(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // With amplitude 1 this is a quarter period, 0.1. The shift puts the sine at -1 when t reaches
  // 1, so the negated product ends on 1.
  const double s = ELASTIC_PERIOD / (2 * PI) * std::asin(1 / ELASTIC_AMPLITUDE);
  t -= 1;
  return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * t) * std::sin((t - s) * (2 * PI) / ELASTIC_PERIOD));
}
double elasticOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = ELASTIC_PERIOD / (2 * PI) * std::asin(1 / ELASTIC_AMPLITUDE);
  return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - s) * (2 * PI) / ELASTIC_PERIOD) + 1;
}
double elasticInOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double u = t - 0.5;
  // Both halves share this wave; its envelope grows up to the midpoint and decays after it. At the
  // ends the envelope is still about 0.016, hence the clamps above.
  const double wave = std::sin((u - ELASTIC_PERIOD / 4) * EL);
  if (t < 0.5) return -0.5 * std::pow(2, 10 * u) * wave;
  return std::pow(2, -10 * u) * wave * 0.5 + 1;
}

// bounceOut turned round in time and value, so changes to the arcs carry over to all three bounce
// curves.
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceOut(double t) {
  // 7.5625 is 2.75 squared, so this arc reaches 1 exactly at B1. The next ones dip to 0.75, 0.9375
  // and 0.984375 and return to 1 where they end; changing one constant alone breaks the joins.
  if (t < B1) return 7.5625 * t * t;
  if (t < B2) return 7.5625 * (t - B3) * (t - B3) + .75;
  if (t < B4) return 7.5625 * (t - B5) * (t - B5) + .9375;
  return 7.5625 * (t - B6) * (t - B6) + .984375;
}
double bounceInOut(double t) {
  // For t = 0.25, bounceOut(0.5) is 0.765625, giving (1 - 0.765625) / 2, about 0.117.
  return t < .5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

EaseFunction byName(const std::string& name) {
  using Fn = double (*)(double);
  // Built on the first call. Keys are case-sensitive, and a new curve can be found by name only
  // once it is added here.
  static const std::map<std::string, Fn> table = {
      {"linear", linear},       {"quadIn", quadIn},         {"quadOut", quadOut},
      {"quadInOut", quadInOut}, {"cubeIn", cubeIn},         {"cubeOut", cubeOut},
      {"cubeInOut", cubeInOut}, {"quartIn", quartIn},       {"quartOut", quartOut},
      {"quartInOut", quartInOut}, {"quintIn", quintIn},     {"quintOut", quintOut},
      {"quintInOut", quintInOut}, {"sineIn", sineIn},       {"sineOut", sineOut},
      {"sineInOut", sineInOut}, {"circIn", circIn},         {"circOut", circOut},
      {"circInOut", circInOut}, {"expoIn", expoIn},         {"expoOut", expoOut},
      {"expoInOut", expoInOut}, {"backIn", backIn},         {"backOut", backOut},
      {"backInOut", backInOut}, {"elasticIn", elasticIn},   {"elasticOut", elasticOut},
      {"elasticInOut", elasticInOut}, {"bounceIn", bounceIn}, {"bounceOut", bounceOut},
      {"bounceInOut", bounceInOut},
  };
  auto it = table.find(name);
  // Gives an empty function; calling it throws std::bad_function_call, so callers must test the
  // result first.
  if (it == table.end()) return nullptr;
  return it->second;
}

}  // namespace FlxEase
