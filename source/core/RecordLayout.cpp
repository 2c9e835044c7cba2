/*
 * Remembers the shape of a record when it is read, so that write() can reproduce it with current
 * values. of() notes the field order and the known fields the file lacked, treatAsAbsent() updates
 * such a noted value, and write() merges known and extra fields by those notes.
 */
#include "core/RecordLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Format.h"

RecordLayout RecordLayout::of(const Dynamic& json, const Dynamic& known) {
  RecordLayout layout;
  if (!json.is_object()) return layout;
  layout.fromFile_ = true;
  for (const auto& [name, value] : json.items()) layout.order_.push_back(name);
  for (const auto& [name, value] : known.items())
    if (!json.contains(name)) layout.absent_[name] = value;
  return layout;
}

void RecordLayout::treatAsAbsent(const std::string& field, const Dynamic& value) {
  // Has an effect just for fields noted as lacking; a field the file had is still written.
  if (absent_.contains(field)) absent_[field] = shortNumbers(value);
}

Dynamic RecordLayout::write(const Dynamic& known, const Dynamic& extra) const {
  Dynamic out = Dynamic::object();
  if (!fromFile_) {
    for (const auto& [name, value] : known.items()) out[name] = value;
  } else {
    // Fields from the file come first, in its order; one found in neither known nor extra is
    // dropped. Known values are copied as given, and extra ones are shortened.
    for (const auto& name : order_) {
      if (known.contains(name)) out[name] = known[name];
      else if (extra.contains(name)) out[name] = shortNumbers(extra[name]);
    }
    // If the file lacked "speed" and it read as 1, a speed still 1 is left out and a speed of 2 is
    // added here. The contains() test must come first, since a const lookup needs an existing key.
    for (const auto& [name, value] : known.items())
      if (!out.contains(name) && (!absent_.contains(name) || absent_[name] != value)) out[name] = value;
  }
  for (const auto& [name, value] : extra.items())
    if (!out.contains(name)) out[name] = shortNumbers(value);
  return out;
}

Dynamic RecordLayout::number(double value) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(value)) return nullptr;
  const double shortest = std::strtod(fmt::number(value).c_str(), nullptr);
  // Below 2^53 a whole double converts exactly: 150.0 becomes 150, while 0.1 + 0.2 becomes 0.3.
  if (shortest == std::trunc(shortest) && std::fabs(shortest) < 9007199254740992.0)
    return static_cast<long long>(shortest);
  return shortest;
}

Dynamic RecordLayout::shortNumbers(const Dynamic& value) {
  if (value.is_number_float()) return number(value.get<double>());
  if (value.is_array()) {
    Dynamic out = Dynamic::array();
    for (const auto& item : value) out.push_back(shortNumbers(item));
    return out;
  }
  if (value.is_object()) {
    Dynamic out = Dynamic::object();
    for (const auto& [name, item] : value.items()) out[name] = shortNumbers(item);
    return out;
  }
  return value;
}
