#pragma once
// How a host function takes the script's arguments: numbers, whole numbers cut toward zero,
// texts (a number becomes its decimal text). Missing ones are 0 or null.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/lua/LuaState.h"

namespace modchartargs {

inline double number(const LuaState::Arguments& args, size_t i) {
  const Dynamic& v = args[i];
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0 : parsed;
  }
  return 0;
}

inline double whole(const LuaState::Arguments& args, size_t i) {
  const double n = std::trunc(number(args, i));
  return std::isfinite(n) ? n : 0;
}

inline std::optional<std::string> text(const LuaState::Arguments& args, size_t i) {
  const Dynamic& v = args[i];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return fmt::number(v.get<double>());
  if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
  return std::nullopt;
}

inline bool flag(const LuaState::Arguments& args, size_t i) {
  const Dynamic& v = args[i];
  if (v.is_boolean()) return v.get<bool>();
  return number(args, i) != 0;
}

}  // namespace modchartargs
