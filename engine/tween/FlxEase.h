/*
 * Declares stateless curves that take progress and return the eased share of the way, plus a
 * lookup by name that wraps them in a common function type.
 */
#pragma once
// Standard easing curves over 0..1, each with f(0) = 0 and f(1) = 1.
#include <functional>
#include <string>

using EaseFunction = std::function<double(double)>;

namespace FlxEase {
double linear(double t);
// In curves start slowly; each Out is its In mirrored, 1 - f(1 - t); InOut eases at both ends.
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubeIn(double t);
double cubeOut(double t);
double cubeInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
// The back and elastic curves leave 0..1 on the way, so do not use their results unclamped as an
// index or alpha.
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
// Ease by name ("quadInOut"), for scripts; null when unknown.
EaseFunction byName(const std::string& name);
}  // namespace FlxEase
