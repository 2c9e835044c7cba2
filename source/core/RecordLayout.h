#pragma once
// How a chart record read from a file is written back: its fields in the order the file
// had them, the known fields it lacked left out (unless they were changed since), the
// fields no reader knows kept, and every number in its shortest form ("%.15g": 150, not
// 150.0), as the game's JSON printer writes them.
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

class RecordLayout {
 public:
  // `known`: the record's known fields as they read from `json`.
  static RecordLayout of(const Dynamic& json, const Dynamic& known);

  // The record to write: `known` fields (in their default order for a record made in
  // code) and the `extra` fields.
  Dynamic write(const Dynamic& known, const Dynamic& extra) const;

  // A known field the file lacked now reads `value` (the loader set it): still not written.
  void treatAsAbsent(const std::string& field, const Dynamic& value);

  // Whole numbers become integers, others keep 15 significant digits; recursive.
  static Dynamic shortNumbers(const Dynamic& value);
  static Dynamic number(double value);

 private:
  bool fromFile_ = false;               // false: made in code, every known field is written
  std::vector<std::string> order_;
  Dynamic absent_ = Dynamic::object();  // known fields the file lacked, as they read then
};
