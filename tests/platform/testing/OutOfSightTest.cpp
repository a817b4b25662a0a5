// Taps and long presses on targets partly or wholly out of sight in a list: a finger
// lands on the part in sight that a touch reaches, and a target wholly out of sight is
// refused with the way to scroll to it (which ends a console script with status 1).
#include <gtest/gtest.h>

#include <sstream>

#include "console/Console.h"
#include "controllers/Window.h"
#include "reader/ActionError.h"
#include "testing/Driver.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/Label.h"
#include "views/TableView.h"

namespace platform::testing {
namespace {

using reader::Locator;

// A feed of three rows 300 high in a list shown from y 100 to 500, whose lowest 60
// points lie under a bar: each row reads "第N条" at its top and holds the picture
// #10N (200 high, at its top right; a tap or a hold on it is logged) and the button
// "展开N" at its foot. Below the list, a form that scrolls, shown from y 520 to 620,
// holds "保存" far below and "下一页" beside what shows.
class FeedScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  static constexpr double kRowHeight = 300;

  int numberOfRowsInSection(TableView&, int) override { return 3; }
  std::optional<double> heightForRow(TableView&, IndexPath) override { return kRowHeight; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = std::make_shared<TableViewCell>();
    const std::string n = std::to_string(path.row);
    auto title = std::make_shared<Label>(Rect{10, 10, 150, 30});
    title->setText("第" + n + "条");
    cell->contentView()->addSubview(title);
    auto picture = std::make_shared<Button>(ButtonType::custom, Rect{200, 0, 150, 200});
    picture->setImage(Image{"photo", {150, 200}});
    picture->setTag(100 + path.row);
    picture->addTarget(this, "tapPicture", [this, n](Control&) { log.push_back("tapped picture " + n); });
    auto hold = std::make_shared<LongPressGestureRecognizer>();
    hold->addTarget(this, "holdPicture", [this, n](GestureRecognizer& g) {
      if (g.state() == GestureState::began) log.push_back("held picture " + n);
    });
    picture->addGestureRecognizer(hold);
    cell->contentView()->addSubview(picture);
    auto more = std::make_shared<Button>(ButtonType::custom, Rect{10, 260, 100, 30});
    more->setTitle("展开" + n);
    more->addTarget(this, "more", [this, n](Control&) { log.push_back("opened " + n); });
    cell->contentView()->addSubview(more);
    return cell;
  }

  std::shared_ptr<TableView> table;
  std::vector<std::string> log;

 protected:
  void viewDidLoad() override {
    auto self = std::static_pointer_cast<FeedScreen>(shared_from_this());
    table = std::make_shared<TableView>(Rect{0, 100, 375, 400});
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(table);
    auto bar = std::make_shared<View>(Rect{0, 440, 375, 60});
    view()->addSubview(bar);
    auto form = std::make_shared<ScrollView>(Rect{0, 520, 375, 100});
    form->setContentSize({750, 1000});
    for (const auto& [title, frame] : {std::pair{"保存", Rect{10, 600, 100, 40}}, {"下一页", Rect{400, 10, 100, 40}}}) {
      auto button = std::make_shared<Button>(ButtonType::custom, frame);
      button->setTitle(title);
      button->addTarget(this, title, [this, title = std::string(title)](Control&) { log.push_back(title); });
      form->addSubview(button);
    }
    view()->addSubview(form);
  }
};

class FeedApp : public ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    window_ = std::make_shared<Window>();
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<FeedScreen> screen = std::make_shared<FeedScreen>();

 private:
  std::shared_ptr<Window> window_;
};

class OutOfSightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.launch([this] { return app; }));
  }
  std::vector<std::string>& log() { return app->screen->log; }
  void scrollFeedTo(double y) {
    app->screen->table->setContentOffset({0, y});
    driver.settle();
  }
  // The reason the action is refused; "" when it is done.
  static std::string refusal(const std::function<void()>& act) {
    try {
      act();
    } catch (const reader::ActionError& e) {
      return e.reason();
    }
    return "";
  }

  Driver driver{DriverOptions{{375, 667}, false}};
  std::shared_ptr<FeedApp> app = std::make_shared<FeedApp>();
};

TEST_F(OutOfSightTest, APartlyShownTargetIsTouchedWhereATouchReachesIt) {
  // Row 1's picture shows from 400 to 500, the bar covering it from 440: the middle of
  // the part in sight lies under the bar.
  driver.tap(Locator::withTag(101));
  driver.longPress(Locator::withTag(101));
  EXPECT_EQ(log(), (std::vector<std::string>{"tapped picture 1", "held picture 1"}));
  log().clear();
  // Row 1 from 50 to 350: its picture's top and its title are scrolled out above, its
  // button shows.
  scrollFeedTo(350);
  driver.tap(Locator::withTag(101));
  driver.tap("展开1");
  EXPECT_EQ(log(), (std::vector<std::string>{"tapped picture 1", "opened 1"}));
}

TEST_F(OutOfSightTest, ATargetWhollyOutOfSightIsRefusedWithTheWayToScroll) {
  struct Case {
    double feedOffset;
    std::function<void(Driver&)> act;
    std::string reason;
  };
  const Case cases[] = {
      // The foot of a row whose top shows.
      {0, [](Driver& d) { d.tap("展开1"); }, "\"展开1\" is out of sight; scroll down"},
      {0, [](Driver& d) { d.longPress(Locator::withText("展开1")); }, "\"展开1\" is out of sight; scroll down"},
      // A row's title scrolled out above while the rest of the row shows.
      {350, [](Driver& d) { d.tap("第1条"); }, "\"第1条\" is out of sight; scroll up"},
      // Far down a form that scrolls, and beside what it shows.
      {0, [](Driver& d) { d.tap("保存"); }, "\"保存\" is out of sight; scroll down"},
      {0, [](Driver& d) { d.tap("下一页"); },
       "\"下一页\" is out of sight, beside what shows; bring it into view first"},
      // Rows further on that the list has not made yet.
      {0, [](Driver& d) { d.tap("第2条"); }, "\"第2条\" is out of sight; scroll down"},
      {0, [](Driver& d) { d.tap("展开2"); }, "\"展开2\" is out of sight; scroll down"},
      {500, [](Driver& d) { d.tap("第0条"); }, "\"第0条\" is out of sight; scroll up"},
      // What is nowhere on screen is not named as out of sight.
      {0, [](Driver& d) { d.tap("没有"); }, "no button, row, cell, label, bar item or tab on screen reads \"没有\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    scrollFeedTo(c.feedOffset);
    EXPECT_EQ(refusal([&] { c.act(driver); }), c.reason);
  }
  EXPECT_EQ(log(), std::vector<std::string>{});
}

TEST_F(OutOfSightTest, AConsoleScriptEndsWithTheReasonWhenItsTargetIsOutOfSight) {
  std::istringstream in("tap 展开0\ntap 展开1\ntap 展开2\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runConsole(in, out, err), 1);
  const std::string reason = "line 2: \"展开1\" is out of sight; scroll down\n";
  EXPECT_EQ(err.str().substr(0, reason.size()), reason) << err.str();
  EXPECT_EQ(log(), std::vector<std::string>{"opened 0"});
}

}  // namespace
}  // namespace platform::testing
