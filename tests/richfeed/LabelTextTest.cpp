// The sample cell's label: emoticon codes become pictures, links are found by kind, and
// a tapped link only writes its kind and text to the debug log.
#include <gtest/gtest.h>

#include "richfeed/LabelText.h"
#include "expert/PersionTableViewCell_zq.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"
#include "core/Utf16.h"
#include "testing/Driver.h"

namespace {

using platform::TextRange;

// A found link reduced to its text and kind, comparable with the defaulted ==.
struct Found {
  std::string text;
  LabelLinkKind kind;
  bool operator==(const Found&) const = default;
};

std::vector<Found> found(const LabelText& t) {
  std::vector<Found> out;
  for (const auto& l : t.links) out.push_back({l.link.text, l.kind});
  return out;
}

TEST(LabelText, LinksAreFoundByKindAndAnEarlierKindWinsWhereTheyOverlap) {
  struct Case {
    const char* text;
    std::vector<Found> links;
  };
  const Case cases[] = {
      {"见www.lotuspondkids.cn/a", {{"www.lotuspondkids.cn/a", LabelLinkKind::link}}},
      {"写信到ideas@lotuspondkids.cn", {{"ideas@lotuspondkids.cn", LabelLinkKind::email}}},
      {"电话13712345678", {{"13712345678", LabelLinkKind::phone}}},
      {"问@园园老师 吧", {{"@园园老师", LabelLinkKind::user}}},
      {"参加#亲子阅读打卡#活动", {{"#亲子阅读打卡#", LabelLinkKind::topic}}},
      {"#没有结尾", {}},
      {"@林老师和#周末#", {{"@林老师和", LabelLinkKind::user}, {"#周末#", LabelLinkKind::topic}}},
      {"a@b.cn", {{"a@b.cn", LabelLinkKind::email}}},  // no @name inside an address
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(found(labelTextOf(c.text)), c.links);
  }
}

// Long texts: a run that ends in no address, and many links where each earlier kind
// shuts later ones out of its range.
TEST(LabelText, LongTextsKeepEveryLinkAndNoneInsideAnother) {
  // An 80000-unit name run with an '@' but no host yields no link at all.
  EXPECT_EQ(found(labelTextOf(std::string(80000, 'a') + "@")), std::vector<Found>{});

  std::string text;
  std::vector<Found> links;
  // 2000 groups, each with an e-mail, a user name and a topic. The "@b.cn" inside each e-mail must
  // not show up as a user, and every link must appear, in text order.
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    text += "u" + n + "@b.cn @x" + n + " #t" + n + "# ";
    links.push_back({"u" + n + "@b.cn", LabelLinkKind::email});
    links.push_back({"@x" + n, LabelLinkKind::user});
    links.push_back({"#t" + n + "#", LabelLinkKind::topic});
  }
  EXPECT_EQ(found(labelTextOf(text)), links);
}

// Each of the three codes becomes one space in turn, so the pictures sit at 1, 2 and 3. The number
// then starts at 6: 好 at 0, spaces at 1–3, 电话 at 4–5.
TEST(LabelText, EmoticonCodesBecomeOnePictureSpaceEachAndLinksCountFromThere) {
  const auto t = labelTextOf("好[em:12:]/::)/::<电话13712345678");
  EXPECT_EQ(t.display, u"好   电话13712345678");
  ASSERT_EQ(t.pictures.size(), 3u);
  EXPECT_EQ(t.pictures[0], (platform::RichTextPicture{1, "12.png"}));
  EXPECT_EQ(t.pictures[1], (platform::RichTextPicture{2, "01.png"}));
  EXPECT_EQ(t.pictures[2], (platform::RichTextPicture{3, "06.png"}));
  ASSERT_EQ(t.links.size(), 1u);
  EXPECT_EQ(t.links[0].link.range, (TextRange{6, 11}));
}

// Shows the cell at full width with the height the cell itself reports.
class PersonScreen : public platform::ViewController {
 public:
  std::shared_ptr<PersionTableViewCell_zq> cell;

 protected:
  void viewDidLoad() override {
    cell = std::make_shared<PersionTableViewCell_zq>();
    cell->setFrame({0, 0, 320, cell->rowHeight()});
    view()->addSubview(cell);
  }
};

class PersonApp : public platform::ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<PersonScreen> screen = std::make_shared<PersonScreen>();

 private:
  std::shared_ptr<platform::Window> window_;
};

// The label is 240 points wide and as high as heightForEmojiText gives for that text. The row is
// at least as tall as the label's bottom, and the label shows two pictures side by side.
TEST(PersionTableViewCell, ATappedLinkWritesItsKindAndTextOnly) {
  platform::testing::Driver driver{{{320, 568}, false}};
  driver.launch([] { return std::make_shared<PersonApp>(); });
  const auto& cell = driver.delegate<PersonApp>()->screen->cell;
  EXPECT_TRUE(driver.shows(PersionTableViewCell_zq::kSampleName));
  EXPECT_EQ(cell->emojiLabel->frame().width(), 240);
  EXPECT_EQ(cell->emojiLabel->frame().height(), PersionTableViewCell_zq::heightForEmojiText(cell->text(), 240));
  EXPECT_GE(cell->rowHeight(), cell->emojiLabel->frame().maxY());
  EXPECT_NE(driver.screenText().find("[image 01.png][image 02.png]"), std::string::npos) << driver.screenText();

  platform::LogCapture log;
  // Each tapped link writes one line, its kind's prefix followed by the link text. Five taps must
  // give exactly five lines and raise no alert or HUD.
  const std::pair<std::string, std::string> taps[] = {
      {"https://code.lotuspondkids.cn/pond/samples", "点击了链接https://code.lotuspondkids.cn/pond/samples"},
      {"@园园老师", "点击了用户@园园老师"},
      {"#亲子阅读打卡#", "点击了话题#亲子阅读打卡#"},
      {"13712345678", "点击了电话13712345678"},
      {"signup@lotuspondkids.cn", "点击了邮箱signup@lotuspondkids.cn"},
  };
  for (const auto& [link, line] : taps) {
    SCOPED_TRACE(link);
    driver.tap(link);
    EXPECT_TRUE(log.contains(line));
  }
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_FALSE(driver.alert());
  EXPECT_FALSE(driver.hud());
}

}  // namespace
