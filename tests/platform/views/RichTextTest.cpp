#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "core/Utf16.h"
#include "views/Image.h"
#include "views/RichTextLayout.h"
#include "views/RichTextView.h"

namespace platform {
namespace {

// At 15 points a CJK character is 15 wide; "a" is 8.4, "i" 3.3.
constexpr double kWidth = 240;  // sixteen CJK characters

std::u16string cjk(std::size_t n) { return std::u16string(n, u'字'); }

RichTextLayout layoutOf(std::u16string text, double width = kWidth, std::vector<InlineRun> runs = {}) {
  return RichTextLayout(std::move(text), width, RichTextStyle{}, std::move(runs));
}

std::vector<TextRange> lineRanges(const RichTextLayout& layout) {
  std::vector<TextRange> out;
  for (const auto& line : layout.lines()) out.push_back(line.range);
  return out;
}

TEST(Utf16Test, ConvertsBothWaysCountingPairsAsTwoUnits) {
  const std::string text = "a字😀";
  const std::u16string units = toUtf16(text);
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[1], u'字');
  EXPECT_TRUE(startsSurrogatePair(units, 2));
  EXPECT_EQ(toUtf8(units), text);
  // A pair cut apart reads as a replacement character; malformed UTF-8 decodes to one.
  EXPECT_EQ(toUtf8(units.substr(0, 3)), "a字\xEF\xBF\xBD");
  EXPECT_EQ(toUtf16("\xFF" "b"), u"\uFFFDb");
}

TEST(RichTextLayoutTest, BreaksLinesAtTheWidthByCluster) {
  struct Case {
    const char* name;
    std::u16string text;
    double width;
    std::vector<TextRange> lines;
  };
  const Case cases[] = {
      {"empty", u"", kWidth, {}},
      {"exactly one line", cjk(16), kWidth, {{0, 16}}},
      {"one character over", cjk(17), kWidth, {{0, 16}, {16, 1}}},
      {"a break ends its line and belongs to it", u"字\n\n字", kWidth, {{0, 2}, {2, 1}, {3, 1}}},
      {"a break at the end adds no line", u"字\r\n", kWidth, {{0, 3}}},
      {"a pair is never split", u"😀😀", 20, {{0, 2}, {2, 2}}},
      {"a combining mark stays with its letter", u"ae\u0301", 10, {{0, 1}, {1, 2}}},
      {"a cluster wider than the line still takes one", u"字字", 5, {{0, 1}, {1, 1}}},
      {"unlimited width", cjk(40), 0, {{0, 40}}},
      {"Latin-1 and full-width punctuation are one em", u"\u00e9\uff0c字", 30, {{0, 2}, {2, 1}}},
      {"a control character takes no room", u"字\u0001字", 30, {{0, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = layoutOf(c.text, c.width);
    EXPECT_EQ(lineRanges(layout), c.lines);
    EXPECT_EQ(layout.height(), 25.0 * static_cast<double>(c.lines.size()));
  }
}

TEST(RichTextLayoutTest, FoldsByCountingAtMostSomeLines) {
  const auto layout = layoutOf(cjk(16 * 5 + 3));  // six lines
  EXPECT_EQ(layout.lineCount(), 6u);
  EXPECT_EQ(layout.height(4), 100);
  EXPECT_EQ(layout.height(), 150);
  EXPECT_EQ(layout.indexAfterLines(4), 64u);
  EXPECT_EQ(layout.indexAfterLines(9), 83u);
  EXPECT_EQ(layoutOf(u"").height(4), 0);
}

TEST(RichTextLayoutTest, InlineRunsTakeTheirOwnWidthAndRaiseTheLine) {
  // Twelve characters and one 19-point run: 15 × 12 + 19 = 199 fits; three more do not.
  std::u16string text = cjk(6) + u" " + cjk(9);
  const auto layout = layoutOf(text, kWidth, {{6, 19, 15, 0}, {99, 19, 15, 0}});
  EXPECT_EQ(lineRanges(layout), (std::vector<TextRange>{{0, 15}, {15, 1}}));
  EXPECT_DOUBLE_EQ(layout.lines()[0].width, 15 * 14 + 19);
  EXPECT_DOUBLE_EQ(layout.offsetInLine(0, 7), 6 * 15 + 19);
  EXPECT_DOUBLE_EQ(layout.lines()[0].ascent + layout.lines()[0].descent, 18);
  // A run on the second half of a pair is not a character's start: ignored.
  const auto pair = layoutOf(u"😀", kWidth, {{1, 19, 30, 0}});
  EXPECT_DOUBLE_EQ(pair.lines()[0].width, 15);
  EXPECT_DOUBLE_EQ(pair.lines()[0].ascent, 15);
  EXPECT_DOUBLE_EQ(layoutOf(u" ", kWidth, {{0, 19, 20, 0}}).bandOf(0).height(), 23);
  // A run on a combining mark widens the character before it, which moves on whole.
  EXPECT_EQ(lineRanges(layoutOf(u"字字\u0301", 30, {{2, 19, 15, 0}})), (std::vector<TextRange>{{0, 1}, {1, 2}}));
}

TEST(RichTextLayoutTest, ATouchLandsOnTheNearestCaretInsideALineBand) {
  const auto layout = layoutOf(u"ai" + cjk(16));  // line 0: "ai" and 15 characters
  EXPECT_EQ(layout.caretAt(0, 4.1), 0u);
  EXPECT_EQ(layout.caretAt(0, 4.3), 1u);
  EXPECT_EQ(layout.caretAt(0, 500), 17u);
  EXPECT_EQ(layout.caretAt(Point{9, 5}), 1u);
  EXPECT_EQ(layout.caretAt(Point{1, 26}), 17u);
  // Between the bands (18 high, 25 apart) and past a line's end nothing is touched.
  EXPECT_FALSE(layout.caretAt(Point{1, 20}));
  EXPECT_FALSE(layout.caretAt(Point{40, 30}));
}

TEST(RichTextLayoutTest, RangesGiveOneRectanglePerLineTheyTouch) {
  const auto layout = layoutOf(cjk(20));
  auto rects = layout.rectsOf({14, 4}, 2);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], (Rect{210, 0, 30, 20}));
  EXPECT_EQ(rects[1], (Rect{0, 25, 30, 20}));
  // Clamped to the text; an empty or outside range gives none.
  EXPECT_EQ(layout.rectsOf({18, 100}).size(), 1u);
  EXPECT_TRUE(layout.rectsOf({30, 2}).empty());
  EXPECT_TRUE(layout.rectsOf({3, 0}).empty());
}

class RichTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    ImageRegistry::shared().clear();
    view->setPictureMetrics({19, 15, 0, {15, 15}, 2, 3});
  }
  void TearDown() override { ImageRegistry::shared().clear(); }

  std::shared_ptr<RichTextView> view = std::make_shared<RichTextView>(Rect{65, 10, kWidth, 200});
};

TEST_F(RichTextViewTest, ReadsItsShownLinesWithLinksAndPicturesMarked) {
  ImageRegistry::shared().registerImage("02.png", {15, 15});
  // "电话 13800000000 " then a picture that has an image and one that has none.
  std::u16string text = u"电话13800000000  x";
  view->setContent(text, {{{2, 11}, "13800000000"}}, {{13, "02.png"}, {14, "99.png"}});
  EXPECT_EQ(view->visibleText(), "电话[link 13800000000][image 02.png] x");
  ASSERT_EQ(view->subviews().size(), 1u);  // the picture that has an image
  const Rect picture = view->subviews()[0]->frame();
  EXPECT_DOUBLE_EQ(picture.x(), 2 * 15 + 11 * 8.25 + 2);
  EXPECT_DOUBLE_EQ(picture.y(), 15 + 3 - 15);
  EXPECT_EQ(view->colorAt(2), view->linkColor());
  EXPECT_EQ(view->colorAt(13), view->plainColor());
}

TEST_F(RichTextViewTest, ItsHeightHidesTheLinesBelowIt) {
  // A link from the fourth line into the fifth reads only up to the end of the fourth.
  std::u16string text = cjk(16 * 3 + 14) + u"一二三四" + cjk(20);
  view->setContent(text, {{{62, 4}, "一二三四"}}, {});
  view->setFrame({65, 10, kWidth, 100});
  EXPECT_EQ(view->shownLineCount(), 4u);
  auto read = *view->visibleText();
  EXPECT_NE(read.find("[link 一二]"), std::string::npos) << read;
  EXPECT_EQ(read.find("三"), std::string::npos);
  view->setFrame({65, 10, kWidth, 150});
  EXPECT_NE(view->visibleText()->find("[link 一二三四]"), std::string::npos);
  view->setFrame({65, 10, kWidth, 0});
  EXPECT_FALSE(view->visibleText());
}

TEST_F(RichTextViewTest, ContentOutsideTheTextIsCutOrDropped) {
  view->setContent(u"abc", {{{1, 50}, "bc..."}, {{3, 2}, "after"}, {{9, 1}, "far"}}, {{3, ""}, {7, "02.png"}});
  ASSERT_EQ(view->links().size(), 1u);
  EXPECT_EQ(view->links()[0].range, (TextRange{1, 2}));
  EXPECT_TRUE(view->pictures().empty());
  EXPECT_EQ(view->visibleText(), "a[link bc]");
  EXPECT_EQ(view->attributedText().runs().size(), 2u);
}

TEST_F(RichTextViewTest, ALinkHoldsATouchUpToTheLeftHalfOfTheCharacterAfterIt) {
  view->setContent(u"字字abc字字", {{{2, 3}, "abc"}}, {});
  // "abc" runs from x 30 to 30 + 8.4 + 8.4 + 7.5 = 54.3; the next character to 69.3.
  EXPECT_EQ(view->linkAt({31, 9}), 0u);
  EXPECT_EQ(view->linkAt({60, 9}), 0u);
  EXPECT_FALSE(view->linkAt({62, 9}));
  EXPECT_FALSE(view->linkAt({20, 9}));
  EXPECT_FALSE(view->linkAt({31, 22}));
}

}  // namespace
}  // namespace platform
