#pragma once
// Dynamic values and ordered records. Save data, charts and replays keep each
// field's kind and the order fields were declared in.
#include <nlohmann/json.hpp>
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

// Truncates toward zero, as Std.int does.
inline long long toInt(const Dynamic& v, long long fallback = 0) {
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) return static_cast<long long>(v.get<double>());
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
