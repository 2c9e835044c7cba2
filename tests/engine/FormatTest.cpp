/*
 * Pins down how numbers become text, how text is trimmed and parsed, and how trace lines are
 * built. The format tests are tables of input and expected result run through one function each.
 * The trace test swaps in a sink that collects lines, then puts the previous sink back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Trace.h"

namespace {

// Fifteen digits hide binary rounding: 0.1 + 0.2 is stored as 0.30000000000000004 and prints as
// 0.3.
TEST(FormatTest, NumberPrintsFifteenSignificantDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1000.0, "1000"},
      {0.1 + 0.2, "0.3"},
      {12.345, "12.345"},
      {-0.5, "-0.5"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {0.0, "0"},
      {std::nan(""), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt::number(c.value), c.text) << c.text;
  EXPECT_EQ(fmt::number(144), "144");
}

TEST(FormatTest, TrimRemovesSpaceAndControlsNineToThirteen) {
  // The literals with \x1f are split in two because a hex escape takes every hex digit after it,
  // and would swallow the letter a.
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {" \t\n\v\f\ra b\r\n ", "a b"},
      {"\x1f" "a\x0e", "\x1f" "a\x0e"},  // 31 and 14 are not blanks
      {"   ", ""},
      {"", ""},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt::trim(c.input), c.output) << '"' << c.input << '"';
}

// No digits gives an empty optional rather than 0, and so does a value too large for long long:
// 0x7FFFFFFFFFFFFFFF is the highest that fits, and 0x8000000000000000 is one past it.
TEST(FormatTest, ParseIntReadsBlanksSignHexAndStopsAtABadCharacter) {
  const struct {
    const char* input;
    std::optional<long long> value;
  } cases[] = {
      {"42", 42},        {"  -17", -17},    {"\t\n+5", 5},   {"0x1F", 31},   {"0XfF", 255},
      {"-0x10", -16},    {"12abc", 12},     {"3.9", 3},      {"1 2", 1},     {"007", 7},
      {"abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"  ", std::nullopt},
      {"0x", std::nullopt},  {"x1", std::nullopt},
      {"9223372036854775807", 9223372036854775807LL}, {"99999999999999999999", std::nullopt},
      {"0x8000000000000000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt::parseInt(c.input), c.value) << '"' << c.input << '"';
}

TEST(FormatTest, ParseFloatUsesStrtodAndGivesNaNWhenNothingParses) {
  const struct {
    const char* input;
    double value;
  } cases[] = {
      {"3.5", 3.5}, {"  -2e3x", -2000}, {".5", 0.5}, {"1e", 1}, {"\n7", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(fmt::parseFloat(c.input), c.value) << '"' << c.input << '"';
  // NaN compares unequal even to itself, so these inputs need isnan and cannot join the table
  // above.
  for (const char* input : {"", "abc", " ", "-"}) EXPECT_TRUE(std::isnan(fmt::parseFloat(input))) << input;
}

TEST(TraceTest, LinesAreFileLineMessageThroughTheInjectedSink) {
  std::vector<std::string> lines;
  trace::Sink previous = trace::setSink([&](const std::string& line) { lines.push_back(line); });
  trace::write("/some/dir/TitleState.cpp", 42, "Loaded 12 assets (DEFAULT)");
  trace::write("Bare.cpp", 7, "");
  // Holds the line number of the macro call, which must therefore stay directly below; anything
  // put between them breaks the last expectation.
  const int line = __LINE__ + 1;
  ZV_TRACE("from the macro");
  // The sink refers to the local vector, so it has to be gone before the test returns. The write
  // after it shows that capturing has stopped.
  trace::setSink(previous);
  trace::write("After.cpp", 1, "not captured");

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "TitleState.cpp:42: Loaded 12 assets (DEFAULT)");
  EXPECT_EQ(lines[1], "Bare.cpp:7: ");
  EXPECT_EQ(lines[2], "FormatTest.cpp:" + std::to_string(line) + ": from the macro");
}

}  // namespace
