#pragma once
// How a host function takes the script's arguments: numbers, whole numbers cut toward zero,
// texts (a number becomes its decimal text) and names. Missing ones are 0 or null.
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

// The longest name the game keeps for a script: a sprite or image name, an actor id, a
// completion name.
inline constexpr size_t kMaxNameBytes = 256;

// A text the game keeps or looks up by: a longer one is refused before it is copied.
inline std::optional<std::string> name(const LuaState::Arguments& args, size_t i) {
  const Dynamic& v = args[i];
  if (v.is_string() && v.get_ref<const std::string&>().size() > kMaxNameBytes)
    throw LuaScriptError("a name is longer than " + std::to_string(kMaxNameBytes) + " bytes");
  return text(args, i);
}

inline bool flag(const LuaState::Arguments& args, size_t i) {
  const Dynamic& v = args[i];
  if (v.is_boolean()) return v.get<bool>();
  return number(args, i) != 0;
}

}  // namespace modchartargs
