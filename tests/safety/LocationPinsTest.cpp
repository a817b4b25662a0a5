// Where a position reply's rows go: read in single precision, converted, written back.
#include <gtest/gtest.h>

#include "SafetyKit.h"
#include "safety/LocationPins.h"

namespace {

// Only text that is wholly a number, apart from surrounding spaces, gives degrees. Empty, missing,
// trailing letters, "nan" and "inf" all give nothing.
TEST(LocationPins, ReadsDegreesOnlyFromWhollyNumericText) {
  struct Case {
    std::optional<std::string> text;
    std::optional<float> expected;
  } cases[] = {
      {"31.2304", 31.2304f}, {" 121.4737 ", 121.4737f}, {"-0.5", -0.5f}, {"", std::nullopt},
      {std::nullopt, std::nullopt}, {"abc", std::nullopt}, {"31.2abc", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(missing)"));
    EXPECT_EQ(safety::degreesOf(c.text), c.expected);
  }
}

TEST(LocationPins, ConvertsEveryRowWithAPositionAndWritesItBackWithSixDecimals) {
  // Row 1 lacks a latitude and row 2 has a non-numeric longitude, so only rows 0 and 3 are placed.
  std::vector<TRLocation_zq> rows(4);
  rows[0].Lat = "31.17742761234";  // more digits than single precision holds
  rows[0].Lon = "121.5272106";
  rows[1].Lat = "";
  rows[1].Lon = "121.5";
  rows[2].Lat = "22.543847";
  rows[2].Lon = "x";
  rows[3].Lat = "22.543847";
  rows[3].Lon = "113.912316";
  const auto placed = safety::convertRows(rows);
  ASSERT_EQ(placed.size(), 2u);
  const auto first = safetytest::onMap(31.17742761234f, 121.5272106f);
  EXPECT_EQ(placed[0], first);
  EXPECT_EQ(placed[1], safetytest::onMap(22.543847f, 113.912316f));
  char expected[32];
  // The latitude written back is the converted single-precision value printed with "%f", which
  // gives six decimals.
  std::snprintf(expected, sizeof expected, "%f", first.latitude);
  EXPECT_EQ(rows[0].Lat, expected);
  EXPECT_EQ(rows[1].Lat, "") << "a row without a position stays as it came";
  EXPECT_EQ(rows[2].Lon, "x");
}

}  // namespace
