/*
 * Turns numbers into text and text back into numbers, and trims, recases and compares the ends of
 * strings. The functions keep no state, and both parsers skip the same leading blanks that trim
 * removes. A failed parse shows in the result, as nullopt or NaN.
 */
#include "engine/core/Format.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fmt {

std::string number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

static bool isTrimmed(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::optional<long long> parseInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isTrimmed(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // "0x1F" reads as 31; a bare "0x" has no digit after the prefix and gives nullopt.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    int digit;
    char c = text[i];
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) digit = std::tolower(c) - 'a' + 10;
    else break;
    // Tested before multiplying, because signed overflow is undefined. The magnitude stays within
    // LLONG_MAX, so negating it below cannot overflow either.
    if (value > (LLONG_MAX - digit) / base) return std::nullopt;  // no integer holds it
    value = value * base + digit;
    any = true;
  }
  if (!any) return std::nullopt;
  return negative ? -value : value;
}

double parseFloat(std::string_view text) {
  // strtod needs a terminated string, which a view does not promise.
  std::string copy(text);
  const char* start = copy.c_str();
  while (*start && isTrimmed(*start)) ++start;
  char* end = nullptr;
  double value = std::strtod(start, &end);
  if (end == start) return std::nan("");
  return value;
}

std::string toLower(std::string_view text) {
  std::string out(text);
  // Without the cast, bytes above 127 could reach tolower as negative values, which is undefined.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string toUpper(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size check comes first so that the subtraction cannot wrap.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace fmt
