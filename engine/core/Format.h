#pragma once
// Number text and parsing the way the game's runtime does it.
#include <optional>
#include <string>
#include <string_view>

namespace fmt {

// A Float joined to text: at most 15 significant digits, no trailing zeros ("%.15g").
// Non-finite values print as "NaN", "Infinity" and "-Infinity".
std::string number(double value);
inline std::string number(int value) { return std::to_string(value); }
inline std::string number(long long value) { return std::to_string(value); }

// Trims spaces and the characters 9 to 13 from both ends.
std::string trim(std::string_view text);

// Integer parse: leading blanks, optional sign, "0x" hex; stops at the first bad
// character; nullopt when no digit was read.
std::optional<long long> parseInt(std::string_view text);

// Float parse by strtod after leading blanks; NaN when nothing parses.
double parseFloat(std::string_view text);

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

}  // namespace fmt
