/*
 * Tests intValue and jsonIntValue against tables of input and expected int. Text reads optional
 * leading whitespace and one sign, then decimal digits up to the first other character, clamped to
 * INT_MIN..INT_MAX; with no digits it gives 0. JSON strings read as text, booleans as 1 and 0, and
 * numbers are truncated toward zero and clamped. Null, arrays, objects and NaN give 0.
 */
#include "core/IntValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace platform {
namespace {

TEST(IntValue, TextReadsItsLeadingNumberAndSaturates) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"1", 1},
      {"0", 0},
      {"-2", -2},
      {"+5", 5},
      {" \t\r\n\v\f7", 7},
      {" 12abc", 12},
      {"1.5", 1},
      {"007", 7},
      {"12 34", 12},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"0x10", 0},
      {"a1", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"123456789012345678901234567890", INT_MAX},
  };
  // The brackets show each input with its whitespace in a failure message.
  for (const auto& c : cases) EXPECT_EQ(intValue(c.text), c.value) << "[" << c.text << "]";
}

TEST(IntValue, JsonReadsTextNumbersAndBooleansAsThePhoneDoes) {
  struct Case {
    const char* json;
    int value;
  };
  const Case cases[] = {
      {"1", 1},
      {R"(" 12abc")", 12},
      {"true", 1},
      {"false", 0},
      {"null", 0},
      {"[1]", 0},
      {R"({"a":1})", 0},
      {"1.5", 1},
      {"-1.5", -1},
      {"-0.9", 0},
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"18446744073709551615", INT_MAX},
      {"1e300", INT_MAX},
      {"-1e300", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonIntValue(Json::parse(c.json)), c.value) << c.json;
  EXPECT_EQ(jsonIntValue(Json(std::numeric_limits<double>::quiet_NaN())), 0);
}

}  // namespace
}  // namespace platform
