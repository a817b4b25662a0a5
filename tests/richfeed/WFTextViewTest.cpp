/*
 * Tests WFTextView on a 240-point root, set up the way a feed cell sets it up, with a recorder as
 * its delegate. The fixture fills the view's links, fold flag and reply index before setOldString.
 * Only then does it add the view to the root and size it to getTextHeight. Taps, long presses and
 * the virtual clock drive the view; highlights are counted as 25 % black subviews, and the tap
 * cover is found by tag 10102.
 */
#include <gtest/gtest.h>

#include "richfeed/EmoticonPictures.h"
#include "richfeed/WFTextView.h"
#include "core/RunLoop.h"
#include "views/Image.h"
#include "views/Press.h"

namespace {

using platform::Point;
using platform::Rect;

struct Report {
  std::string kind;  // "tap" or "long"
  std::string text;
  int replyIndex;
  bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << r.kind << " \"" << r.text << "\" " << r.replyIndex;
}

class Recorder : public WFCoretextDelegate {
 public:
  void clickWFCoretext(const std::string& text, int replyIndex) override { reports.push_back({"tap", text, replyIndex}); }
  void longClickWFCoretext(const std::string& text, int replyIndex) override {
    reports.push_back({"long", text, replyIndex});
  }
  std::vector<Report> reports;
};

// A text view as a feed cell sets it up, 240 points wide (sixteen characters a line),
// on a root a person touches.
class WFTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RunLoop::main().reset(std::make_shared<platform::VirtualClock>());
    // Clearing the picture registry around each test means only the pictures
    // registerEmoticonPictures adds can show.
    platform::ImageRegistry::shared().clear();
    registerEmoticonPictures();
  }
  void TearDown() override { platform::ImageRegistry::shared().clear(); }

  // The order matters: the view's height is only known after setOldString has laid out the text,
  // so the frame is set last.
  std::shared_ptr<WFTextView> show(const std::string& written, const std::string& display,
                                   std::vector<LinkEntry> links, int replyIndex = -1, bool fold = true) {
    view = std::make_shared<WFTextView>(Rect{65, 10, 240, 0});
    view->delegate = recorder;
    view->attributedData = std::move(links);
    view->isFold = fold;
    view->isDraw = true;
    view->replyIndex = replyIndex;
    view->setOldString(written, display);
    root->addSubview(view);
    view->setFrame({65, 10, 240, view->getTextHeight()});
    return view;
  }
  // A touch at (x, y) of the text view.
  Point at(double x, double y) const { return {65 + x, 10 + y}; }
  // Holds the press for 600 ms on the virtual clock before lifting; the lift is expected to
  // succeed.
  void longPress(Point p) {
    platform::Press press(*root, p);
    platform::RunLoop::main().advance(600);
    EXPECT_TRUE(press.lift());
  }
  // Counts subviews filled with black at 25 % alpha, the colour a link highlight uses.
  std::size_t highlights() const {
    std::size_t n = 0;
    for (const auto& sub : view->subviews()) n += sub->backgroundColor() == platform::Color{0, 0, 0, 0.25};
    return n;
  }

  std::shared_ptr<platform::View> root = std::make_shared<platform::View>(Rect{0, 0, 320, 568});
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<WFTextView> view;
};

// "a" is 8.4 points wide and each emoticon's space 19. The picture sits 2 points into the space,
// at x 10.4, as a 15-point square. Code 99 keeps its name but shows only a blank.
TEST_F(WFTextViewTest, EmoticonsShowAsPicturesInTheirGapAndTheViewReadsThem) {
  show("a[em:12:]b[em:99:]", "a b ", {});
  EXPECT_EQ(view->emotionNames, (std::vector<std::string>{"12", "99"}));
  EXPECT_EQ(view->visibleText(), "a[image 12.png]b ");  // no picture ships for 99
  ASSERT_EQ(view->pictures().size(), 2u);
  EXPECT_EQ(view->pictureFrame(view->pictures()[0]), (Rect{8.4 + 2, 3, 15, 15}));
  EXPECT_DOUBLE_EQ(view->layout().offsetInLine(0, 2), 8.4 + 19);
}

// 83 characters at 16 a line make 6 lines. Folded, the view is 4 × 25 = 100 high and stops at
// character 64; unfolded it is 6 × 25 = 150. An empty text has no lines and no height.
TEST_F(WFTextViewTest, AFoldedTextMeasuresFourLinesAndCountsThemAll) {
  std::string text;
  for (int i = 0; i < 16 * 5 + 3; ++i) text += "园";
  show(text, text, {});
  EXPECT_EQ(view->getTextLines(), 6u);
  EXPECT_EQ(view->getTextHeight(), 100);
  EXPECT_EQ(view->limitCharIndex, 64u);
  view->isFold = false;
  EXPECT_EQ(view->getTextHeight(), 150);
  show("", "", {});
  EXPECT_EQ(view->getTextLines(), 0u);
  EXPECT_EQ(view->getTextHeight(), 0);
}

// Each CJK character is 15 points and each digit 8.25, so the number runs from 30 to 120.75. A tap
// at 125 falls in the left half of the next character, before its midpoint at 128.25, and still
// hits the link.
TEST_F(WFTextViewTest, ATapOnALinkHighlightsItAndReportsItsText) {
  // "电话" then the number from x 30 to 120.75; the character after it to 135.75.
  show("电话13800000000呀", "电话13800000000呀", {{{2, 11}, "13800000000"}}, 3);
  EXPECT_EQ(view->colorAt(2), (platform::Color{0, 0, 1, 1}));
  root->deliverTap(at(40, 9));
  root->deliverTap(at(125, 9));  // the left half of the character after it
  EXPECT_EQ(recorder->reports, (std::vector<Report>{{"tap", "13800000000", 3}, {"tap", "13800000000", 3}}));
  EXPECT_EQ(highlights(), 2u);
  EXPECT_EQ(view->subviews().back()->frame(), (Rect{30, 0, 90.75, 20}));
  // The highlights are removed once 300 ms have passed.
  platform::RunLoop::main().advance(300);
  EXPECT_EQ(highlights(), 0u);
}

// A tap off the links reports an empty text with the view's reply index, also on an empty view.
// The cover spans the whole frame and is removed at exactly 300 ms, not at 299.
TEST_F(WFTextViewTest, ATapOutsideTheLinksCoversTheTextAndReportsNothingTapped) {
  show("电话13800000000呀", "电话13800000000呀", {{{2, 11}, "13800000000"}}, 2);
  root->deliverTap(at(5, 9));
  show("", "", {});
  view->setFrame({65, 10, 240, 25});
  root->deliverTap(at(5, 9));  // an empty text
  EXPECT_EQ(recorder->reports, (std::vector<Report>{{"tap", "", 2}, {"tap", "", -1}}));
  auto cover = view->viewWithTag(10102);
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->frame(), (Rect{0, 0, 240, 25}));
  EXPECT_EQ(cover->backgroundColor(), (platform::Color{0, 0, 0, 0.4})) << "black at 40 %";
  platform::RunLoop::main().advance(299);
  EXPECT_TRUE(view->viewWithTag(10102));
  platform::RunLoop::main().advance(1);
  EXPECT_FALSE(view->viewWithTag(10102));
}

// A long press on a link reports a tap on it, not a long press, and gives the same highlight.
TEST_F(WFTextViewTest, ALongPressOnALinkActsAsATap) {
  show("电话13800000000呀", "电话13800000000呀", {{{2, 11}, "13800000000"}}, 1);
  longPress(at(40, 9));
  EXPECT_EQ(recorder->reports, (std::vector<Report>{{"tap", "13800000000", 1}}));
  EXPECT_EQ(highlights(), 1u);
  platform::RunLoop::main().advance(300);
  EXPECT_EQ(highlights(), 0u);
}

// Outside the links, a post (reply index −1) reports its text as written, codes included, while a
// reply reports an empty text with its index. The cover lasts until the finger lifts.
TEST_F(WFTextViewTest, ALongPressElsewhereReportsThePostAsWrittenOrTheReplysPlace) {
  struct Case {
    int replyIndex;
    Report report;
  };
  const Case cases[] = {{-1, {"long", "好[em:02:]", -1}}, {4, {"long", "", 4}}};
  for (const auto& c : cases) {
    recorder->reports.clear();
    show("好[em:02:]", "好 ", {}, c.replyIndex);
    platform::Press press(*root, at(5, 9));
    platform::RunLoop::main().advance(600);
    auto cover = view->viewWithTag(10102);
    ASSERT_TRUE(cover) << "the cover stays while the finger is down";
    EXPECT_EQ(cover->backgroundColor(), (platform::Color{0, 0, 0, 0.4}));
    EXPECT_TRUE(press.lift());
    EXPECT_FALSE(view->viewWithTag(10102));
    EXPECT_EQ(recorder->reports, std::vector<Report>{c.report});
  }
}

// 62 characters before the link fill three lines and 14 columns, so the link's first two
// characters end line four and the fold hides the rest. The highlight starts at 14 × 15 = 210 on
// the line at y 3 × 25 = 75, and is 30 wide.
TEST_F(WFTextViewTest, AFoldedLinkIsHighlightedOnlyUpToTheEndOfTheFourthLine) {
  std::string text;
  for (int i = 0; i < 16 * 3 + 14; ++i) text += "园";
  text += "一二三四";
  for (int i = 0; i < 20; ++i) text += "园";
  show(text, text, {{{62, 4}, "一二三四"}});
  EXPECT_NE(view->visibleText()->find("[link 一二]"), std::string::npos);
  root->deliverTap(at(215, 75 + 9));
  EXPECT_EQ(recorder->reports, (std::vector<Report>{{"tap", "一二三四", -1}}));
  ASSERT_EQ(highlights(), 1u);
  EXPECT_EQ(view->subviews().back()->frame(), (Rect{210, 75, 30, 20}));
}

// A link reaching past the three characters is cut down to "bc" yet reports its full text; one
// starting at 7 is dropped. Two codes with one display space keep one picture.
TEST_F(WFTextViewTest, LinksOutsideTheDisplayStringAreCutOrDropped) {
  show("abc", "abc", {{{1, 50}, "bc..."}, {{7, 2}, "gone"}});
  ASSERT_EQ(view->links().size(), 1u);
  root->deliverTap(at(12, 9));
  EXPECT_EQ(recorder->reports, (std::vector<Report>{{"tap", "bc...", -1}}));
  // Old and new strings that disagree: a picture past the display string is dropped.
  show("[em:01:][em:02:]", " ", {});
  EXPECT_EQ(view->pictures().size(), 1u);
}

}  // namespace
