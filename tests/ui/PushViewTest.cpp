/*
 * Tests the picker bar. A tap on a segment calls the delegate, which fills the rows and opens the
 * list. Choosing a row reports its index, writes its text into the segment's label, recentres the
 * label and arrow, and closes the list. The fixture shows the PickerScreen owner with a
 * one-segment bar at its top, and the last test drives the popover on its own.
 */
#include "ui/PushView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "UiTestSupport.h"
#include "reader/Person.h"

namespace ui_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A director's screen with the picker bar at its top: a tap fills the list and opens it.
class PickerScreen : public platform::ViewController, public PushViewDelegata {
 public:
  // Fills the bar's list from rows and opens it just below the 44-high bar.
  void PushOnClick(int segment, PushView& bar) override {
    taps.push_back(segment);
    bar.tableArray = rows;
    bar.creatTableView({0, 45, 320, 200});
  }
  void tableViewDidSeleRoM(int row, PushView&) override { chosen.push_back(row); }

  std::vector<PushRow> rows;
  std::vector<int> taps;
  std::vector<int> chosen;
};

// Only the id and name are set, and every row shares id "7".
TRClass classRow(const char* name) {
  TRClass c;
  c.class_id = "7";
  c.class_name = name;
  return c;
}

class PushViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::ImageRegistry::shared().registerImage("xia", {12, 7});
    showWindow(owner);
    bar = std::make_shared<PushView>(platform::Rect{0, 0, 320, 44}, std::vector<std::string>{"班级"});
    bar->delegata = owner;
    owner->view()->addSubview(bar);
  }
  // The arrow's rotation: pi while the list is open, 0 when it is closed.
  double arrowAngle() const { return bar->imageArray[0]->transform().angle(); }
  bool listOpen() const { return bar->pop && bar->pop->superview(); }
  void openList() {
    window->deliverTap({160, 20});
    // The list appears only after the next turn, so runUntilIdle lets it load.
    platform::RunLoop::main().runUntilIdle();  // the list loads on the next turn
  }

  std::shared_ptr<PickerScreen> owner = std::make_shared<PickerScreen>();
  std::shared_ptr<PushView> bar;
};

TEST_F(PushViewTest, ChoiceWritesTheRowCentredWithTheArrowBesideIt) {
  // The title "班级" gives a 30-wide label centred on 160 (145 to 175), with the 12x7 arrow 5 to its
  // right at x 180, y 20.
  EXPECT_EQ(bar->labelArray[0]->frame(), (platform::Rect{145, 0, 30, 45}));
  EXPECT_EQ(bar->imageArray[0]->frame(), (platform::Rect{180, 20, 12, 7}));

  BusPlateRow bus;
  bus.license_plate = "粤B12345";
  struct Case {
    const char* what;
    PushRow row;
    const char* text;
    double width;
  };
  const Case cases[] = {
      {"class row", classRow("大一班"), "大一班", 45},
      {"bus row", bus, "粤B12345", 15 + 0.67 * 15 + 5 * 0.55 * 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner->rows = {classRow("小二班"), c.row};
    owner->chosen.clear();
    openList();
    ASSERT_TRUE(listOpen());
    EXPECT_NEAR(std::abs(arrowAngle()), std::numbers::pi, 1e-9) << "the tapped arrow points up";
    EXPECT_EQ(bar->pop->contentView->visibleTexts(), (std::vector<std::string>{"小二班", c.text}));

    // y 45 + 44 + 20 lands 20 points into the second 44-point row of the list placed at y 45.
    window->deliverTap({100, 45 + 44 + 20});  // the second row
    EXPECT_THAT(owner->chosen, ElementsAre(1));
    EXPECT_FALSE(listOpen());
    const auto& label = *bar->labelArray[0];
    EXPECT_EQ(label.text(), c.text);
    EXPECT_NEAR(label.frame().width(), c.width, 1e-9);
    // The label recentres on 160 with the arrow 5 to its right. For a width of 45 that puts the
    // label at x 137.5 and the arrow at x 187.5.
    EXPECT_NEAR(label.frame().x(), 160 - c.width / 2, 1e-9);
    EXPECT_NEAR(bar->imageArray[0]->frame().x(), 160 + c.width / 2 + 5, 1e-9);
    EXPECT_NEAR(arrowAngle(), 0, 1e-9) << "closing turns the arrow down";
  }
  EXPECT_EQ(owner->view()->alpha(), 1) << "the picker bar does not dim its screen";
}

// After the bar reads "大二班", tapping that text must pick the list row, so the reader searches the
// popup before the bar.
TEST_F(PushViewTest, TheOpenListIsAPopupToAPersonAndIsSearchedBeforeTheBarReadingTheSame) {
  owner->rows = {classRow("小一班"), classRow("大二班")};
  openList();
  window->deliverTap({100, 45 + 44 + 20});
  ASSERT_EQ(bar->labelArray[0]->text(), "大二班");
  openList();

  const std::string screen = platform::reader::screenText();
  // The reader shows the open list as a popup holding one row per entry.
  EXPECT_NE(screen.find("popup\n  row: 小一班\n  row: 大二班\n"), std::string::npos) << screen;
  platform::reader::tap(platform::reader::Locator::withText("大二班"));
  // Both choices report row 1.
  EXPECT_THAT(owner->chosen, ElementsAre(1, 1)) << "the list's row, not the bar's title";
  EXPECT_FALSE(listOpen());
}

TEST_F(PushViewTest, EmptyListClosesOnATouchOutside) {
  openList();
  EXPECT_THAT(owner->taps, ElementsAre(0));
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(bar->pop->superview(), owner->view()) << "over the window's content";
  // The popup covers the whole window, so even with no rows a tap anywhere outside the rows closes
  // it.
  EXPECT_EQ(bar->pop->frame(), window->bounds());

  window->deliverTap({160, 400});
  EXPECT_FALSE(listOpen());
  EXPECT_NEAR(arrowAngle(), 0, 1e-9);
  EXPECT_THAT(owner->chosen, IsEmpty());
  EXPECT_EQ(bar->labelArray[0]->text(), "班级");
}

TEST_F(PushViewTest, PopoverDimsTheCallerUntilItClosesAndRunsDismBackOnlyWhenSet) {
  for (bool withDismBack : {false, true}) {
    SCOPED_TRACE(withDismBack ? "with dismBack" : "without dismBack");
    auto caller = owner->view();
    auto content = std::make_shared<platform::View>(platform::Rect{20, 100, 280, 200});
    auto pop = std::make_shared<KWPopoverView>();
    int closed = 0;
    if (withDismBack) pop->dismBack = [&] { ++closed; };
    // 0.5 is the alpha the caller is dimmed to while the popover is open; closing restores it to
    // 1.
    pop->showPopoverAtPoint({0, 0}, caller, content, 0.5);
    EXPECT_EQ(caller->alpha(), 0.5);
    EXPECT_EQ(pop->boxFrame, content->frame());
    EXPECT_EQ(content->superview(), pop);

    // A tap inside the 20,100,280,200 content box keeps the popover open, while the tap at y 500
    // below it closes it.
    window->deliverTap({160, 150});  // on the content: stays open
    EXPECT_TRUE(pop->superview());
    window->deliverTap({160, 500});
    EXPECT_FALSE(pop->superview());
    EXPECT_EQ(caller->alpha(), 1);
    // dismBack runs once on close when it is set; without it the popover still closes.
    EXPECT_EQ(closed, withDismBack ? 1 : 0);
  }
}

}  // namespace
}  // namespace ui_testing
