#include "views/TextMeasure.h"

#include <gtest/gtest.h>

#include "views/Label.h"

namespace platform {
namespace {

constexpr double kUnlimited = 0;

TEST(TextMeasure, Figures) {
  struct Case {
    std::string text;
    double size;
    Size max;
    Size expected;
  };
  const std::vector<Case> cases = {
      {"", 15, {300, kUnlimited}, {0, 0}},
      {"班级", 15, {300, kUnlimited}, {30, 18}},                   // one line at 15: 18 high (at most 21)
      {"班级班级", 15, {30, kUnlimited}, {30, 36}},                // two lines at 15: 36 high
      {"12", 20, {kUnlimited, 44}, {22, 24}},                      // digits 0.55 em
      {"a b", 10, {kUnlimited, kUnlimited}, {13.7, 12}},           // a .56 + space .25 + b .56
      {"ＡＢ", 10, {kUnlimited, kUnlimited}, {20, 12}},            // full-width forms: 1 em
      {"e\xCC\x81", 10, {kUnlimited, kUnlimited}, {5.6, 12}},       // e + combining acute: one cluster
      {"\xF0\x9F\x98\x80", 10, {kUnlimited, kUnlimited}, {10, 12}},  // unknown (emoji): 1 em
      {"一二三四五", 15, {40, kUnlimited}, {30, 54}},              // wraps every 2 characters
      {"一二三四五", 15, {40, 40}, {30, 36}},                      // only the lines that fit the height
      {"一二三四五", 15, {40, 10}, {30, 18}},                      // at least one line
      {"ab\ncd", 10, {kUnlimited, kUnlimited}, {11.2, 24}},
      {"ab\r\ncd\n", 10, {kUnlimited, kUnlimited}, {11.2, 36}},    // CRLF is one break; a trailing break adds a line
  };
  for (const auto& c : cases) {
    Size s = TextMeasure::boundingSize(c.text, Font::system(c.size), c.max);
    EXPECT_NEAR(s.width, c.expected.width, 1e-9) << c.text;
    EXPECT_NEAR(s.height, c.expected.height, 1e-9) << c.text;
  }
}

TEST(TextMeasure, CjkIsWiderThanAsciiAndBoldMeasuresTheSame) {
  double cjk = TextMeasure::lineWidth("通知", Font::system(16));
  double ascii = TextMeasure::lineWidth("ab", Font::system(16));
  EXPECT_DOUBLE_EQ(cjk, 32);
  EXPECT_LT(ascii, cjk);
  EXPECT_DOUBLE_EQ(TextMeasure::lineWidth("ab", Font::boldSystem(16)), ascii);
}

TEST(TextMeasure, WrapsByClusterNeverSplittingACombiningMark) {
  // "e" + U+0301 weighs 0.56 em; three of them do not fit in 1.2 em.
  std::string accented = "e\xCC\x81";
  auto lines = TextMeasure::wrapLines(accented + accented + accented, Font::system(10), 12);
  EXPECT_EQ(lines, (std::vector<std::string>{accented + accented, accented}));
  // A cluster wider than the line still gets a line of its own.
  EXPECT_EQ(TextMeasure::wrapLines("班级", Font::system(15), 10), (std::vector<std::string>{"班", "级"}));
}

TEST(TextMeasure, AttributedRunsUseTheirFontsAndClampTheirRanges) {
  AttributedText text("已读3人", {Font::system(15), Color::black()});
  text.addAttributes({2, 1}, {Font::system(20), Color::redColor()});
  text.addAttributes({3, 99}, {std::nullopt, Color::gray()});  // reaches past the end: cut at it
  EXPECT_EQ(text.runs().back().range, (TextRange{3, 1}));
  text.addAttributes({99, 1}, {std::nullopt, Color::white()});  // wholly outside: ignored
  EXPECT_EQ(text.runs().size(), 3u);

  Size s = TextMeasure::boundingSize(text, Font::system(15), {0, 0});
  EXPECT_DOUBLE_EQ(s.width, 15 + 15 + 11 + 15);
  EXPECT_DOUBLE_EQ(s.height, 24);  // the line is as high as its largest font's

  Label label;
  label.setAttributedText(text);
  EXPECT_EQ(label.text(), "已读3人");
  EXPECT_EQ(label.colorAt(2), Color::redColor());
  EXPECT_EQ(label.colorAt(3), Color::gray());
  EXPECT_EQ(label.fontAt(0), Font::system(15));
  label.setText("plain");
  EXPECT_FALSE(label.attributedText().has_value());
}

TEST(TextMeasure, LabelSizeThatFitsHonoursNumberOfLines) {
  Label label;
  label.setFont(Font::system(15));
  label.setText("一二三四五");
  EXPECT_EQ(label.sizeThatFits({40, 0}), (Size{75, 18}));  // one line never wraps
  label.setNumberOfLines(2);
  EXPECT_EQ(label.sizeThatFits({40, 0}), (Size{30, 36}));
  label.setNumberOfLines(0);
  EXPECT_EQ(label.sizeThatFits({40, 0}), (Size{30, 54}));
}

TEST(TextMeasure, AOneLineLabelShrinksItsFontToFitOnlyWhenAskedAndNoFurtherThanItsMinimum) {
  Label label(Rect{0, 0, 100, 25});
  label.setFont(Font::system(12));
  label.setText("一二三四五六七八九十");  // 10 em at 12 points: 120 wide
  EXPECT_EQ(label.displayedFont().size, 12);
  label.setAdjustsFontSizeToFitWidth(true);
  EXPECT_DOUBLE_EQ(label.displayedFont().size, 10);
  label.setMinimumScaleFactor(0.9);
  EXPECT_DOUBLE_EQ(label.displayedFont().size, 10.8);
  label.setText("一二三");
  EXPECT_EQ(label.displayedFont().size, 12) << "a text that fits keeps its font";
}

TEST(TextUnits, Utf16CountsAndReplacement) {
  const std::string smile = "\xF0\x9F\x98\x80";
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("班级"), 2u);
  EXPECT_EQ(utf16Length(smile), 2u);
  EXPECT_EQ(replaceUtf16Range("a" + smile + "b", {1, 2}, "X"), "aXb");
  EXPECT_EQ(replaceUtf16Range("班级", {1, 5}, ""), "班");  // clamped to the text
  EXPECT_EQ(replaceUtf16Range("班级", {1, static_cast<std::size_t>(-1)}, ""), "班") << "a length past any text";
  EXPECT_EQ(decodeUtf8("\xFF" "a"), (std::vector<char32_t>{0xFFFD, U'a'}));
  // A sequence cut short is one maximal ill-formed part: one replacement, as Unicode recommends.
  EXPECT_EQ(decodeUtf8("\xE7\x8F"), (std::vector<char32_t>{0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xE7\x8F" "a"), (std::vector<char32_t>{0xFFFD, U'a'}));
}

}  // namespace
}  // namespace platform
