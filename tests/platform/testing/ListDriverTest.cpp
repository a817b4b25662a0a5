// Lists and gestures as a person uses them, through the driver: tables that make cells
// only for what shows, pulls, row actions, the index, long presses and zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ListApp.h"
#include "reader/ActionError.h"
#include "testing/Driver.h"
#include "views/ImageLoading.h"
#include "views/ScrollView.h"

namespace platform::testing {
namespace {

using reader::Locator;

// Records each requested URL instead of loading it, so tests can count picture loads.
class RecordedLoads : public ImageLoading {
 public:
  void loadImage(const std::weak_ptr<ImageView>&, const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

class ListDriverTest : public ::testing::Test {
 protected:
  // Installs the recorder before launch, so even the first screen's picture requests are captured.
  // An ASSERT failure here returns only from this helper, not from the test.
  void launch(std::vector<NameSection> sections) {
    ImageLoading::install(loads);
    ASSERT_TRUE(driver.launch([&] { return std::make_shared<ListApp>(sections); }));
  }
  ListApp& app() { return *driver.delegate<ListApp>(); }
  // The names the roster was asked cells for since the last call.
  std::vector<std::string> askedNames(const std::vector<NameSection>& sections) {
    std::vector<std::string> names;
    for (const auto& p : app().asked()) {
      names.push_back(sections[std::size_t(p.section)].names[std::size_t(p.row)]);
    }
    app().clearAsked();
    return names;
  }

  Driver driver;
  std::shared_ptr<RecordedLoads> loads = std::make_shared<RecordedLoads>();
};

TEST_F(ListDriverTest, AThousandRowsScrolledTopToBottomNeverHoldMoreThanAScreenOfCells) {
  auto sections = lettered(1, 1000);
  launch(sections);
  std::set<std::string> seen;
  std::size_t mostShown = 0;
  int scrolls = 0;
  for (bool more = true; more;) {
    auto shown = driver.rows();
    mostShown = std::max(mostShown, shown.size());
    // Every name asked for since the previous step must be among the rows showing now.
    for (const auto& name : askedNames(sections)) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name << " was asked for off screen";
    }
    seen.insert(shown.begin(), shown.end());
    // Allows at most two cells beyond those on screen, kept in the reuse pool.
    EXPECT_LE(app().liveCells(), static_cast<int>(shown.size()) + 2) << "after " << scrolls << " scrolls";
    more = driver.list().moreBelow;
    if (more) {
      ASSERT_TRUE(driver.scrollDown());
      ++scrolls;
    }
  }
  EXPECT_EQ(seen.size(), 1000u) << "every row showed on the way down";
  EXPECT_EQ(driver.rows().back(), "A1000");
  // Content is 40 + 22 + 44000 = 44062 points. Beyond the first 603-point screen that leaves
  // 43459, which is 72 full scrolls plus one partial scroll, so 73.
  EXPECT_EQ(scrolls, 73) << "a screen of 603 points at a time over 40 + 22 + 1000 x 44";
  EXPECT_LE(mostShown, 15u);
  // The bound allows at most one extra load per scroll on top of one per row.
  EXPECT_LE(loads->urls.size(), 1000u + 73u) << "a picture loads only for a row as it comes into view";
  EXPECT_EQ(std::count(loads->urls.begin(), loads->urls.end(), "http://pictures.test/A1000.png"), 1);
  EXPECT_FALSE(driver.scrollDown()) << "at the end a swipe moves nothing";
}

TEST_F(ListDriverTest, APullRefreshesUntilTheAppEndsItAndTheReloadAsksOnlyForWhatShows) {
  auto sections = lettered(3, 10);
  launch(sections);
  EXPECT_TRUE(driver.scrollDown());

  driver.pull();
  EXPECT_TRUE(driver.list().headerRefreshing);
  EXPECT_FALSE(driver.list().moreAbove) << "the header stays in view at the top";
  auto text = driver.screenText();
  // rfind with a start position of 0 can only match at 0, so this checks that the screen text
  // starts with the prefix.
  EXPECT_EQ(text.rfind("title: 名单\nright: 图片\nrefresh: 正在刷新… [refreshing]\nlabel: 按住说话\nsection: A\n", 0), 0u)
      << text;
  driver.pull();  // again while refreshing: nothing new

  // Cleared before advancing, so asked holds only what the reload requests.
  app().clearAsked();
  driver.advance(1000);
  EXPECT_FALSE(driver.list().headerRefreshing);
  EXPECT_FALSE(driver.shows("正在刷新"));
  auto rows = driver.rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "新同学");
  // After the reload, the rows on screen are in sections A and B only, so any request for section
  // C would have been for an off-screen row.
  for (const auto& p : app().asked()) EXPECT_LT(p.section, 2) << "the reload asked only for rows on screen";
  EXPECT_EQ(app().asked().size(), rows.size());
}

TEST_F(ListDriverTest, PullingUpLoadsMoreAlsoWhenTheListIsShorterThanTheScreen) {
  launch(lettered(1, 3));
  EXPECT_FALSE(driver.list().moreBelow);
  driver.pullUp();
  EXPECT_TRUE(driver.list().footerRefreshing);
  EXPECT_NE(driver.screenText().find("row: A3\nrefresh: 正在加载… [refreshing]\n"), std::string::npos)
      << driver.screenText();
  driver.advance(1000);
  EXPECT_FALSE(driver.list().footerRefreshing);
  // The footer appends "A+1" to "A+5" after the three existing names.
  EXPECT_EQ(driver.rows(), (std::vector<std::string>{"A1", "A2", "A3", "A+1", "A+2", "A+3", "A+4", "A+5"}));
}

TEST_F(ListDriverTest, ASwipeShowsTheDeleteButtonAndTappingItDeletesTheRow) {
  launch(lettered(2, 3));
  driver.swipeRow("A2");
  EXPECT_NE(driver.screenText().find("row: A2\n  button: 删除\n"), std::string::npos) << driver.screenText();

  driver.selectRow("A3");  // a tap elsewhere only hides the button
  EXPECT_FALSE(driver.shows("删除"));
  EXPECT_EQ(driver.screenText().find("[selected]"), std::string::npos);

  driver.swipeRow("A2");
  driver.tap("删除");
  EXPECT_EQ(driver.rowsWithSections(),
            (std::vector<std::string>{"section: A", "A1", "A3", "section: B", "B1", "B2", "B3"}));
  EXPECT_FALSE(driver.shows("删除"));
}

TEST_F(ListDriverTest, ALongPressWaitsForItsMinimumDurationOnTheVirtualClock) {
  launch(lettered(2, 3));
  // 500 ms is shorter than the row recogniser's 0.8 s, so the press counts as a tap and selects
  // A3.
  driver.longPress(Locator::withText("A3"), 500);  // too short: a tap
  EXPECT_FALSE(driver.alert());
  EXPECT_NE(driver.screenText().find("row: A3 [selected]"), std::string::npos);

  auto start = driver.clock().now();
  driver.longPress("B1");
  // The default long press holds for exactly the 800 ms the row recogniser requires, measured on
  // the virtual clock.
  EXPECT_EQ(driver.clock().now() - start, 800) << "held as long as the recogniser needs";
  ASSERT_TRUE(driver.alert());
  EXPECT_EQ(driver.alert()->title, "长按");
  EXPECT_EQ(driver.alert()->message, "B1");
  driver.pressAlertButton("好");

  // Holding the header label must be handled by its own recogniser and must not also open the row
  // alert.
  driver.longPress(Locator::withTestId("talk"));
  EXPECT_TRUE(driver.shows("录好了"));
  EXPECT_FALSE(driver.alert()) << "the row list's recogniser did not recognise the same press";
}

TEST_F(ListDriverTest, TappingAnIndexTitleScrollsItsSectionToTheTop) {
  launch(lettered(10, 5));
  EXPECT_EQ(driver.indexTitles(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
  auto text = driver.screenText();
  EXPECT_NE(text.find("row: C2\nindex: A B C D E F G H I J\nmore below\n"), std::string::npos) << text;

  driver.tapIndexTitle("F");
  auto rows = driver.rowsWithSections();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "section: F");
  EXPECT_TRUE(driver.list().moreAbove);

  driver.tap("J");  // the index, not a heading reading the same
  EXPECT_FALSE(driver.list().moreBelow) << "as far as the content allows";
  EXPECT_EQ(driver.rows().back(), "J5");
}

TEST_F(ListDriverTest, APictureZoomsWithinItsBoundsByPinchAndDoubleTap) {
  launch(lettered(1, 3));
  driver.tapRightBarItem("图片");
  Locator picture = Locator::withTestId("picture");
  // The picture's superview is the scroll view that PictureScreen created.
  auto scroll = std::dynamic_pointer_cast<ScrollView>(driver.find(picture)->superview());
  ASSERT_TRUE(scroll);
  struct Step {
    std::function<void()> act;
    double scale;
  };
  // Pinches are clamped to the 1 to 3 range, so 5 gives 3 and 0.1 gives 1. A double tap then goes
  // from 1 to 3 and from 3 back to 1.
  const Step steps[] = {
      {[&] { driver.pinch(picture, 2); }, 2},    {[&] { driver.pinch(picture, 5); }, 3},
      {[&] { driver.pinch(picture, 0.1); }, 1},  {[&] { driver.doubleTap(picture); }, 3},
      {[&] { driver.doubleTap(picture); }, 1},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), step.scale);
    // The content width follows the zoom: a frame width times the scale.
    EXPECT_DOUBLE_EQ(scroll->contentSize().width, scroll->frame().width() * step.scale);
  }
}

TEST_F(ListDriverTest, ListActionsWithoutTheirTargetFail) {
  launch(lettered(1, 3));
  struct Case {
    std::function<void()> act;
    std::string reason;
  };
  const Case cases[] = {
      {[&] { driver.swipeRow("没有"); }, "no row on screen reads \"没有\" to swipe"},
      {[&] { driver.tapIndexTitle("Z"); }, "no index title beside a table reads \"Z\""},
      {[&] { driver.pinch(Locator::withText("A1"), 2); }, "\"A1\" is not in a view that zooms"},
  };
  // Each case must throw an ActionError with exactly the listed reason. Returning without an error
  // is a failure, and any other exception type propagates out of the test.
  for (const auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << "no error for: " << c.reason;
    } catch (const reader::ActionError& e) {
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
  driver.tapRightBarItem("图片");
  try {
    driver.longPress(Locator::withTestId("picture"));
    ADD_FAILURE() << "a long press on the picture";
  } catch (const reader::ActionError& e) {
    EXPECT_EQ(e.reason(), "nothing at #picture responds to a long press");
  }
  // Once the picture screen is on top, there is no table left to pull or to read as a list.
  EXPECT_THROW(driver.pull(), reader::ActionError) << "a picture is no list";
  EXPECT_THROW(driver.list(), reader::ActionError);
}

}  // namespace
}  // namespace platform::testing
