/*
 * Turns textual name and value pairs into typed window and context settings. Configuration records
 * and command-line arguments both end in set, which picks the parser for each name, so the same
 * range rules cover both sources. Whichever source is applied last wins, field by field.
 */
#include "engine/app/WindowAttributes.h"

#include <climits>

#include "engine/core/Format.h"

// Nullopt marks text that is neither true, false, 1 nor 0, which keeps a bad value distinct from a
// parsed false.
static std::optional<bool> parseBool(const std::string& v) {
  std::string s = fmt::toLower(fmt::trim(v));
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

// A value no int holds is refused, not wrapped.
static std::optional<int> parseInteger(const std::string& v) {
  auto n = fmt::parseInt(v);
  if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
  return static_cast<int>(*n);
}

// Width and height must be positive, so 0 and -5 are refused and the earlier size stays.
static std::optional<int> parseSize(const std::string& v) {
  auto n = parseInteger(v);
  if (!n || *n <= 0) return std::nullopt;
  return n;
}

// Writes the field only after a successful parse, so a bad value leaves the previous setting in
// place.
template <typename T, typename Parse>
static bool assign(T& field, const std::string& value, Parse parse) {
  auto parsed = parse(value);
  if (!parsed) return false;
  field = *parsed;
  return true;
}

bool WindowAttributes::set(const std::string& name, const std::string& value) {
  if (name == "allowHighDPI") return assign(allowHighDPI, value, parseBool);
  if (name == "alwaysOnTop") return assign(alwaysOnTop, value, parseBool);
  if (name == "borderless") return assign(borderless, value, parseBool);
  if (name == "fullscreen") return assign(fullscreen, value, parseBool);
  if (name == "hidden") return assign(hidden, value, parseBool);
  if (name == "maximized") return assign(maximized, value, parseBool);
  if (name == "minimized") return assign(minimized, value, parseBool);
  if (name == "resizable") return assign(resizable, value, parseBool);
  if (name == "width") return assign(width, value, parseSize);
  if (name == "height") return assign(height, value, parseSize);
  if (name == "x" || name == "y") {
    auto n = parseInteger(value);
    if (!n) return false;
    (name == "x" ? x : y) = *n;
    return true;
  }
  // Zero and negatives pass, unlike a size: a frame rate of 0 or less has a meaning in
  // Application.
  if (name == "frameRate") {
    auto n = parseInteger(value);
    if (!n) return false;
    frameRate = *n;
    return true;
  }
  if (name == "title") { title = value; return true; }
  if (name == "antialiasing") return assign(context.antialiasing, value, parseInteger);
  if (name == "background") return assign(context.background, value, parseInteger);
  if (name == "colorDepth") return assign(context.colorDepth, value, parseInteger);
  if (name == "depth") return assign(context.depth, value, parseBool);
  if (name == "hardware") return assign(context.hardware, value, parseBool);
  if (name == "stencil") return assign(context.stencil, value, parseBool);
  if (name == "vsync") return assign(context.vsync, value, parseBool);
  if (name == "type" || name == "renderer") { context.type = value; return true; }
  return false;
}

void WindowAttributes::applyConfig(const Dynamic& config) {
  if (!config.is_object()) return;
  // Scalars go through text so that set can parse them: a JSON false becomes "false". Nulls,
  // arrays and objects are skipped, and names or values that set refuses are dropped without a
  // report.
  for (auto& [key, value] : config.items()) {
    std::string text;
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_boolean()) text = value.get<bool>() ? "true" : "false";
    else if (value.is_number()) text = fmt::number(value.get<double>());
    else continue;
    set(key, text);
  }
}

std::vector<std::string> WindowAttributes::applyArguments(const std::vector<std::string>& args) {
  static const std::string prefix = "--window-";
  std::vector<std::string> rejected;
  for (const auto& arg : args) {
    if (!fmt::startsWith(arg, prefix)) continue;
    auto eq = arg.find('=');
    if (eq == std::string::npos) {
      rejected.push_back(arg);
      continue;
    }
    // For --window-width=800 the prefix is 9 characters and the = sits at index 14, so the name is
    // the 5 characters "width" and the value is "800". Only the first = splits, so a title may
    // contain more.
    std::string name = arg.substr(prefix.size(), eq - prefix.size());
    if (!set(name, arg.substr(eq + 1))) rejected.push_back(arg);
  }
  return rejected;
}
