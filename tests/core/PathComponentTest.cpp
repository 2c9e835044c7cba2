/*
 * Checks which names PathComponent::isSafe accepts as a single path part: separators, "." and
 * "..", the empty name and control characters are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PathComponent.h"

namespace {

TEST(PathComponent, RefusesOnlyWhatCouldLeaveItsFolder) {
  struct Case {
    std::string name;
    bool safe;
  };
  // The explicit length 3 keeps the NUL inside the name; a plain literal would end at "a".
  const std::vector<Case> cases = {
      {"tutorial", true},       {"Wait...", true},    {"...", true},        {"a..b", true},
      {"Song: Remix", true},    {".hidden", true},    {"frost hollow", true}, {"", false},
      {".", false},             {"..", false},        {"../up", false},     {"a/b", false},
      {"a\\b", false},          {"/abs", false},      {std::string("a\0b", 3), false},
      {"a\nb", false},          {"a\x1F", false},     {"a\x7F", false},     {"\xC3\xA9t\xC3\xA9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(PathComponent::isSafe(c.name), c.safe) << "\"" << c.name << "\"";
}

}  // namespace
