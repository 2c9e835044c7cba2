#pragma once
// Dynamic values and ordered records. Save data, charts and replays keep each
// field's kind and the order fields were declared in.
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Dynamic = nlohmann::ordered_json;

namespace dyn {

inline bool isNull(const Dynamic& v) { return v.is_null(); }

// Reads the way the game's runtime converts: a missing or null value is false/0.
inline bool toBool(const Dynamic& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  return false;
}

inline double toFloat(const Dynamic& v, double fallback = 0.0) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  return fallback;
}

// The integer part of a number, or nothing when it is not finite or does not fit an int.
inline std::optional<int> intPart(double value) {
  if (!(value > INT_MIN - 1.0 && value < INT_MAX + 1.0)) return std::nullopt;
  return static_cast<int>(value);
}

// A number as an int, truncated toward zero; nothing when it does not fit. Booleans read
// 1/0; a missing value or one of another kind reads as the fallback.
inline std::optional<int> toIntInRange(const Dynamic& v, int fallback = 0) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<unsigned long long>();
    return n <= INT_MAX ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    return n >= INT_MIN && n <= INT_MAX ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
  }
  if (v.is_number_float()) return intPart(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return fallback;
}

// Truncates toward zero, as Std.int does; a number no integer can hold reads as the fallback.
inline long long toInt(const Dynamic& v, long long fallback = 0) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<unsigned long long>();
    return n <= LLONG_MAX ? static_cast<long long>(n) : fallback;
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return d > -9.2e18 && d < 9.2e18 ? static_cast<long long>(d) : fallback;
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return fallback;
}

inline std::string toString(const Dynamic& v, const std::string& fallback = "") {
  if (v.is_string()) return v.get<std::string>();
  return fallback;
}

// Field of an object, null when missing or when the value is not an object.
inline const Dynamic& field(const Dynamic& obj, const std::string& name) {
  static const Dynamic nullValue;
  if (!obj.is_object()) return nullValue;
  auto it = obj.find(name);
  return it == obj.end() ? nullValue : *it;
}

}  // namespace dyn
