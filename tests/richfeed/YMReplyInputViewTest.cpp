// The reply bar on a feed screen of its own, as a person writes a reply: it rises with
// the keyboard, grows with the text and shrinks back, sends on "发表" or the return key,
// and closes on a tap on the dimmed screen; the keyboard manager is off while it types.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/media/OneScreenApp.h"
#include "richfeed/ReplyInputMeasure.h"
#include "richfeed/YMReplyInputView.h"
#include "controllers/KeyboardManager.h"
#include "testing/Driver.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Transform;
using platform::reader::Locator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr int kRow = 3;

// A screen whose "回复" button opens the bar for row 3, as a feed host does; the bar's
// reports go to the log.
class ReplyScreen : public platform::ViewController, public InputDelegate {
 public:
  // Records a send as "reply <tag> <text>" with the text unchanged, so tests can see that spaces
  // survive (205) and that long texts arrive whole.
  void YMReplyInputWithReply(const std::string& reply, int appendTag) override {
    log.push_back("reply " + std::to_string(appendTag) + " " + reply);
  }
  // Logs "closed", detaches the bar and drops the screen's reference to it. The next tap on the 回复
  // button then builds a fresh, empty bar (218). A test that kept its own pointer still has the
  // old object.
  void destorySelf() override {
    log.push_back("closed");
    if (replyView) replyView->removeFromSuperview();
    replyView.reset();
  }

  // Null while no bar is open; replyMessage checks it so a second tap on the button leaves an open
  // bar alone.
  std::shared_ptr<YMReplyInputView> replyView;
  std::vector<std::string> log;

 protected:
  void viewDidLoad() override {
    // The button spans x 250–310 and y 100–130, clear of kDimmedSpot, so a tap there reaches the
    // dimming view.
    auto reply = std::make_shared<platform::Button>(platform::ButtonType::custom, Rect{250, 100, 60, 30});
    reply->setTitle("回复");
    platform::onTap(*reply, this, "replyMessage:", &ReplyScreen::replyMessage);
    view()->addSubview(reply);
  }

 private:
  void replyMessage() {
    if (replyView) return;
    const double height = view()->frame().height();
    // The bar is built flush with the bottom edge, 44 high, at y 623 on a 667-point screen. Its
    // lift above the keyboard comes from a transform, not from this frame.
    replyView = YMReplyInputView::initWithFrame({0, height - 44, kWidth, 44}, view());
    // shared_from_this needs the screen to be owned by a shared_ptr, as the app harness owns it.
    replyView->delegate = std::static_pointer_cast<ReplyScreen>(shared_from_this());
    replyView->replyTag = kRow;
    view()->addSubview(replyView);
  }
};

using ReplyApp = platform::testing::OneScreenAppOf<ReplyScreen>;

// The manager's three switches, compared as one value by the defaulted == so a single expectation
// covers all three.
struct Switches {
  bool enabled, resignOnTouchOutside, autoToolbar;
  bool operator==(const Switches&) const = default;
};
// kOn is how SetUp leaves the manager. kOff is what the bar sets while its text view is editing.
constexpr Switches kOn{true, true, true};
constexpr Switches kOff{false, false, false};

// Reads the shared manager's state at the moment of the call.
Switches managerSwitches() {
  const auto& m = platform::KeyboardManager::shared();
  return {m.isEnabled(), m.shouldResignOnTouchOutside(), m.isAutoToolbarEnabled()};
}

// The 216-point lift matches the keyboard height the driver reports (112).
const Transform kLifted = Transform::translation(0, -216);
// On the dimming view: above the lifted bar, whose top is at 623 − 216 = 407, and below the
// button.
constexpr Point kDimmedSpot{187, 300};

class YMReplyInputViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.launch([] { return std::make_shared<ReplyApp>(); });
    // The manager is a shared instance that outlives each test, so every test starts from all
    // switches on.
    platform::KeyboardManager::shared().setAllSwitches(true);  // as the app's launch leaves it
  }

  ReplyScreen& screen() { return *driver.delegate<ReplyApp>()->screen; }
  YMReplyInputView& bar() { return *screen().replyView; }
  // Returns the bar as a shared_ptr, so a test can keep it and inspect it after the screen has
  // dropped it.
  std::shared_ptr<YMReplyInputView> open() {
    driver.tap("回复");
    return screen().replyView;
  }
  // A person's typing while the keyboard is up.
  void typeOn(const std::string& text) { ASSERT_TRUE(bar().textView->insertText(text)); }

  platform::testing::Driver driver{{{kWidth, kHeight}, false}};
};

TEST_F(YMReplyInputViewTest, OpensOverTheDimmedScreenAboveTheKeyboardWithTheManagerOff) {
  auto opened = open();
  ASSERT_TRUE(opened);
  EXPECT_EQ(bar().frame(), (Rect{0, kHeight - 44, kWidth, 44}));
  // The text view is 375 − 75 = 300 wide, which leaves the send button at x 310–365 with 10 to
  // spare. It is 26 high, 18 less than the bar.
  EXPECT_EQ(bar().textView->frame(), (Rect{5, 8, kWidth - 75, 26}));
  EXPECT_EQ(bar().sendButton->frame(), (Rect{kWidth - 65, 8, 55, 27}));
  EXPECT_EQ(bar().transform(), kLifted);
  auto lift = bar().animationForKey("transform");
  ASSERT_TRUE(lift);
  // The lift is animated over 0.4 when the bar opens.
  EXPECT_EQ(lift->animation.duration, 0.4) << "lifted as it is built, before the keyboard has said anything";

  EXPECT_TRUE(bar().textView->isFirstResponder());
  EXPECT_EQ(driver.keyboardFrame(), (Rect{0, kHeight - 216, kWidth, 216}));
  EXPECT_EQ(managerSwitches(), kOff);
  EXPECT_EQ(driver.window()->screenView()->frame().y(), 0) << "the manager moved nothing";

  // The dimming view is added to the screen's view, not to the bar, and covers the whole 375 by
  // 667 screen at alpha 0.6.
  const auto& dim = bar().tapView;
  EXPECT_EQ(dim->superview(), screen().view());
  EXPECT_FALSE(dim->isHidden());
  EXPECT_EQ(dim->alpha(), 0.6);
  EXPECT_EQ(dim->frame(), (Rect{0, 0, kWidth, kHeight}));
  EXPECT_EQ(driver.screenText(),
            "button: 回复\n"
            "field [disabled]\n"  // the text input's rounded frame
            "text view \"评论...\" [editing]\n"
            "button: 发表\n"
            "keyboard\n");
}

TEST_F(YMReplyInputViewTest, GrowsUpwardsWithItsTextUpToACapAndShrinksBack) {
  open();
  // 284 points of text across: 18 characters of 15 points a line, 18 points high.
  struct Case {
    std::size_t characters;
    double height;
  };
  // Cases are worked from 284 points across with 15 a character: 18 characters make 270 and fit on
  // one line, so the bar is 44. 19 wrap to two lines, 60 high. 37 need three lines, 78 high, and
  // that stays the cap, as at 80.
  const Case cases[] = {{1, 44}, {18, 44}, {19, 60}, {36, 60}, {37, 78}, {80, 78}};
  std::string typed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    // Each 字 is one UTF-16 unit, so the loop types up to the case's count and carries the text
    // over between cases.
    while (platform::utf16Length(typed) < c.characters) {
      typeOn("字");
      typed += "字";
    }
    EXPECT_EQ(bar().frame().height(), c.height);
    EXPECT_EQ(bar().frame().maxY(), kHeight) << "its bottom edge stays";
    EXPECT_EQ(bar().textView->frame().height(), c.height - 18);
    EXPECT_EQ(bar().inputBackgroundView->frame(), (Rect{0, 0, kWidth, c.height}));
    EXPECT_TRUE(bar().lblPlaceholder->isHidden());
  }
  auto grow = bar().animationForKey("frame");
  ASSERT_TRUE(grow);
  EXPECT_EQ(grow->animation.duration, 0.1);

  // Typing through the driver, found by the placeholder, leaves one character and ends editing.
  // The bar drops back to 44, the keyboard goes down and the manager comes back on, yet nothing is
  // sent.
  driver.type(Locator::withPlaceholder("评论..."), "好");
  EXPECT_EQ(bar().frame(), (Rect{0, kHeight - 44, kWidth, 44}));
  EXPECT_EQ(bar().transform(), Transform::identity()) << "down with the keyboard";
  EXPECT_EQ(managerSwitches(), kOn);
  EXPECT_THAT(screen().log, IsEmpty());
}

TEST_F(YMReplyInputViewTest, TextPast140CharactersIsTypedAndSentWhole) {
  open();
  std::string typed;
  for (int i = 0; i < 150; ++i) {
    typeOn("字");
    typed += "字";
  }
  EXPECT_EQ(platform::utf16Length(bar().text()), 150u) << "no limit on the length";
  // 150 characters are far past the three-line cap: the bar stays 78 high, at y 667 − 78, and the
  // text view is 78 − 18 = 60.
  EXPECT_EQ(bar().frame(), (Rect{0, kHeight - 78, kWidth, 78})) << "at its cap, its bottom edge kept";
  EXPECT_EQ(bar().textView->frame().height(), 60);
  driver.tap("发表");
  EXPECT_THAT(screen().log, ElementsAre("reply 3 " + typed, "closed"));
}

TEST_F(YMReplyInputViewTest, TheReturnKeySendsATenthOfASecondLaterWithoutALineBreak) {
  auto opened = open();
  typeOn("谢谢老师");
  // The newline is not inserted; it schedules the send.
  typeOn("\n");
  EXPECT_EQ(bar().text(), "谢谢老师");
  // At 99 milliseconds nothing has been sent; at 100 the send and close both happen.
  driver.advance(99);
  EXPECT_THAT(screen().log, IsEmpty());
  driver.advance(1);
  EXPECT_THAT(screen().log, ElementsAre("reply 3 谢谢老师", "closed"));
  EXPECT_FALSE(opened->hasSuperview());
  EXPECT_EQ(driver.keyboardFrame(), std::nullopt);
  EXPECT_EQ(managerSwitches(), kOn);
  // The close hides the dimming view but leaves it in the screen's view.
  EXPECT_TRUE(opened->tapView->isHidden()) << "the dimming view stays behind, hidden";
  EXPECT_EQ(opened->tapView->superview(), screen().view());
}

TEST_F(YMReplyInputViewTest, AnEmptySendKeepsTheBarOpenAndTurnsTheManagerOn) {
  open();
  // With no text, the send button neither sends nor closes, but it still turns the manager back
  // on.
  driver.tap("发表");
  EXPECT_THAT(screen().log, IsEmpty());
  EXPECT_EQ(managerSwitches(), kOn);
  typeOn("\n");
  driver.advance(100);
  EXPECT_THAT(screen().log, IsEmpty());
  ASSERT_TRUE(screen().replyView);
  EXPECT_FALSE(bar().isHidden());
  EXPECT_TRUE(bar().textView->isFirstResponder());

  // The two spaces follow the single space after the tag, so the log line has three.
  typeOn("  ");
  driver.tap("发表");
  EXPECT_THAT(screen().log, ElementsAre("reply 3   ", "closed")) << "spaces are sent as they are";
}

TEST_F(YMReplyInputViewTest, ATapOnTheDimmedScreenClosesWithoutSending) {
  auto opened = open();
  typeOn("写了一半");
  driver.tapAt(kDimmedSpot);
  EXPECT_THAT(screen().log, ElementsAre("closed"));
  EXPECT_FALSE(opened->hasSuperview());
  // Closing by this tap sets the dimming view's alpha back to 1 as well as hiding it.
  EXPECT_TRUE(opened->tapView->isHidden());
  EXPECT_EQ(opened->tapView->alpha(), 1);
  EXPECT_EQ(driver.keyboardFrame(), std::nullopt);
  EXPECT_EQ(managerSwitches(), kOn);
  driver.tap("回复");
  EXPECT_EQ(bar().text(), "") << "a new bar starts empty";
}

TEST_F(YMReplyInputViewTest, AClosedBarIgnoresTheReturnKeysSendStillPending) {
  auto kept = open();  // held past its closing, as a slow host might
  typeOn("好");
  typeOn("\n");
  // The tap closes the bar within the tenth of a second, so the pending send later finds it closed
  // and logs nothing.
  driver.tapAt(kDimmedSpot);
  driver.advance(100);
  EXPECT_THAT(screen().log, ElementsAre("closed"));
  EXPECT_EQ(kept->text(), "好");
}

TEST_F(YMReplyInputViewTest, TwoReturnKeysInATenthOfASecondSendOnce) {
  auto kept = open();
  typeOn("好");
  typeOn("\n");
  driver.advance(50);
  // A second return key 50 milliseconds after the first leads to one send only.
  typeOn("\n");
  driver.advance(100);
  EXPECT_THAT(screen().log, ElementsAre("reply 3 好", "closed"));
}

TEST_F(YMReplyInputViewTest, FollowsTheKeyboardDownAndUpAgain) {
  open();
  driver.type(Locator::withPlaceholder("评论..."), "收到");
  EXPECT_EQ(bar().transform(), Transform::identity());
  EXPECT_EQ(managerSwitches(), kOn);

  // Tapping the bar's own text brings the keyboard back up and lifts the bar again.
  driver.tap("收到");
  EXPECT_EQ(bar().transform(), kLifted);
  auto lift = bar().animationForKey("transform");
  ASSERT_TRUE(lift);
  // This lift uses the keyboard's duration, 0.25, where opening used 0.4.
  EXPECT_EQ(lift->animation.duration, 0.25) << "the keyboard's own duration, as it said";
  EXPECT_EQ(managerSwitches(), kOff);
  EXPECT_EQ(driver.window()->screenView()->frame().y(), 0);
  driver.tap("发表");
  EXPECT_THAT(screen().log, ElementsAre("reply 3 收到", "closed"));
  EXPECT_EQ(managerSwitches(), kOn);
}

// The height rules hold however long the text: 44 while the wrapped text is as high as
// its lines set whole (nine lines at most count, 170 points), else the wrapped height +
// 24, never above 78.
TEST_F(YMReplyInputViewTest, LongTextsKeepTheHeightRules) {
  open();
  auto repeat = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string many = repeat("字", 10000);
  struct Case {
    const char* name;
    std::string text;
    double height;
  };
  const Case cases[] = {
      {"two lines wrapped", repeat("字", 20), 60},
      {"ten thousand characters", many, 78},
      {"nine lines, none wrapped", repeat("字", 18) + repeat("\n", 8), 44},
      {"nine lines, the first wrapped", repeat("字", 19) + repeat("\n", 8), 44},
      {"nine lines, the first ten thousand long", many + repeat("\n", 8), 44},
      {"nine lines of \\r\\n after it", many + repeat("\r\n", 8), 44},
      {"ten lines after it", many + repeat("\n", 9), 78},
      {"ten lines before it", repeat("\n", 9) + many, 78},
      {"two lines, one wrapped", repeat("字", 40) + "\n", 78},
      {"two short lines", "a\nb", 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is measured after one typed character, appended to the text just set. For example,
    // "two lines wrapped" has 21 characters by then.
    bar().setText(c.text);
    typeOn("字");
    EXPECT_EQ(bar().frame().height(), c.height);
    EXPECT_EQ(bar().frame().maxY(), kHeight);
  }
}

TEST(ReplyInputMeasure, SizesAreWholePoints) {
  const auto font = platform::Font::system(15);
  struct Case {
    const char* text;
    Size oneLine;
    Size wrapped;  // within 100 by 170
  };
  // Sizes are rounded up to whole points: 16.8 becomes 17, 142.2 becomes 143 and 91.95 becomes 92.
  // Within 100 across, six CJK characters of 15 points fit a line (90), so eight make two lines,
  // 36 high.
  const Case cases[] = {
      {"", {0, 0}, {0, 0}},
      {"ab", {17, 18}, {17, 18}},                      // 16.8 across
      {"评论评论评论评论", {120, 18}, {90, 36}},       // six to a line
      {"abcdefghijklmnopqrst", {143, 18}, {92, 36}},  // 142.2 on one line, 91.95 on the first of two
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sizeForFont(c.text, font), c.oneLine) << c.text;
    EXPECT_EQ(sizeForFont(c.text, font, {100, 170}), c.wrapped) << c.text;
  }
}

}  // namespace
