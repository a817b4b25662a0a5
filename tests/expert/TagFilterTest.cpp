// The tag filter in a list screen: the panel of 49 words laid out in lines, the choice
// confirmed into chips over the list, a chip taken out, the panel reopened with the
// choice marked, and the ways out that keep the old choice. The list is never filtered.
#include <gtest/gtest.h>

#include "MediaKit.h"
#include "controllers/Screen.h"
#include "expert/TagFilter.h"
#include "ui/KWPopoverView.h"
#include "ui/Palette.h"
#include "views/TextField.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::reader::Locator;

// A list screen hosting the filter as the content screens do.
class FilterHost : public platform::ViewController,
                   public platform::TableViewDataSource,
                   public platform::TableViewDelegate {
 public:
  // The list always shows this many rows; the tests compare rows before and after filtering to
  // show the filter never changes them.
  static constexpr int kRows = 4;

  int numberOfRowsInSection(platform::TableView&, int) override { return kRows; }
  // Row labels are numbered from 1 and depend only on the row, so the list reads the same every
  // time it is asked.
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView&, platform::IndexPath path) override {
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, "row");
    cell->textLabel()->setText("视频" + std::to_string(path.row + 1));
    return cell;
  }
  // The section header view and its height both come from the filter, so confirmed chips appear
  // above the list. When tableHeight is 0 the header takes no space.
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int) override {
    return filter->headView;
  }
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return filter->tableHeight; }

  std::shared_ptr<TagFilter> filter;
  std::shared_ptr<platform::TableView> table;
  std::shared_ptr<platform::TextField> search;

 protected:
  void viewDidLoad() override {
    setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
    const double W = platform::Screen::main().width();
    search = std::make_shared<platform::TextField>(platform::Rect{10, 10, W - 100, 30});
    // The placeholder is how the tests find this field to type into.
    search->setPlaceholder("reacher");
    view()->addSubview(search);
    auto reach = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{W - 125, 10, 25, 25});
    // The test id lets tests tap this image-less button; the tap forwards to the filter's reach.
    reach->setTestId("sousuo");
    reach->addTarget(this, "reach:", [this](platform::Control&) { filter->reach(); });
    view()->addSubview(reach);
    auto open = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{W - 80, 10, 70, 30});
    // This title is what Filtering::openPanel taps.
    open->setTitle("筛选");
    open->addTarget(this, "showView:", [this](platform::Control&) { filter->showView(); });
    view()->addSubview(open);
    table = std::make_shared<platform::TableView>(platform::Rect{0, 40, W, 400}, platform::TableViewStyle::plain);
    // The table gets the host through its shared pointer, cast to each protocol it plays.
    auto self = sharedThis<FilterHost>();
    table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    view()->addSubview(table);
    // The filter is built last, from the host's view and the finished table, because the panel
    // dims that view and the chips go in the table's header.
    filter = std::make_shared<TagFilter>(view(), table);
  }
};

struct Filtering {
  explicit Filtering(platform::Size screen = platform::Screen::kDefaultSize)
      : app(apptest::AppHarnessOptions().withScreen(screen)) {
    // Each fixture launches the app and pushes a fresh host, so no choice carries over between
    // tests.
    launchWithMovie(app);
    host = push(app, std::make_shared<FilterHost>());
  }

  // Returns null when no panel or content exists, or when the content is some other type, so
  // callers can ASSERT_TRUE on it.
  std::shared_ptr<ExpertskownTableViewCell> openPanel() {
    app.tap("筛选");
    if (!host->filter->pop || !host->filter->pop->contentView) return nullptr;
    return std::dynamic_pointer_cast<ExpertskownTableViewCell>(host->filter->pop->contentView);
  }
  // Panel chips are addressed by their index in filterWords.
  void tapChip(int index) { app.tap(Locator::withTestId("tag" + std::to_string(index))); }
  // The panel counts as open only while it exists and is still attached to a superview.
  bool panelOpen() { return host->filter->pop && host->filter->pop->superview(); }
  // The chips over the list, as a person reads them.
  std::vector<std::string> chips() {
    std::vector<std::string> out;
    // A zero tableHeight counts as no chips, whatever labels headView may still hold.
    if (!host->filter->headView || host->filter->tableHeight == 0) return out;
    for (const auto& label : host->filter->headView->titleArray) out.push_back(label->text());
    return out;
  }
  std::vector<std::string> rowsOfTheList() { return app.rows(); }

  AppHarness app;
  std::shared_ptr<FilterHost> host;
};

TEST(TagFilter, TheWordsAreEightSixTimesOverAndTheLongOneLast) {
  const auto& words = TagFilter::filterWords();
  // Six runs of eight words make 48, and the long word is the 49th at index 48. Matching words 8
  // apart, such as indexes 1 and 9, show the runs repeat.
  ASSERT_EQ(words.size(), 49u);
  EXPECT_EQ(words[0], "优秀");
  EXPECT_EQ(words[8], "优");
  EXPECT_EQ(words[16], "优秀");
  EXPECT_EQ(words[1], words[9]);
  EXPECT_EQ(words[47], "文静");
  EXPECT_EQ(words[48], "宇宙无敌超级美丽大帅哥");
}

TEST(TagFilter, ThePanelLaysTheWordsInLinesThatNeverRunPastTheMargin) {
  for (platform::Size screen : {platform::Size{320, 568}, platform::Size{375, 667}}) {
    SCOPED_TRACE(screen.width);
    Filtering f(screen);
    auto panel = f.openPanel();
    ASSERT_TRUE(panel);
    const double W = screen.width;
    // The panel sits 64 points down, spans the whole screen width and is exactly allHeight tall,
    // so everything checked below is in panel coordinates.
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 64, W, panel->allHeight}));
    ASSERT_EQ(panel->btnArray.size(), 49u);
    EXPECT_EQ(panel->btnArray[0]->frame().origin, (platform::Point{15, 20}));
    for (std::size_t i = 1; i < panel->btnArray.size(); ++i) {
      const platform::Rect before = panel->btnArray[i - 1]->frame();
      const platform::Rect chip = panel->btnArray[i]->frame();
      // Each chip is 5 points wider than its word, so the word ends at chip.x() + word. On a
      // 320-point screen that end must stay within 290.
      const double word = chip.width() - 5;
      EXPECT_LE(chip.x() + word, W - 30) << i;
      EXPECT_EQ(chip.height(), 20);
      if (chip.y() == before.y()) {
        // On the same line, a chip starts 5 points after the previous chip's right edge.
        EXPECT_EQ(chip.x(), before.x() + before.width() + 5) << i;
      } else {
        // A new line starts 25 points lower at x 15, and the last assertion of this branch checks
        // that wrapping happens only when the word would have run past the margin.
        EXPECT_EQ(chip.y(), before.y() + 25) << i;
        EXPECT_EQ(chip.x(), 15) << i;
        EXPECT_GT(before.x() + before.width() + 5 + word, W - 30) << i;  // it did not fit
      }
    }
    const double lastLine = panel->btnArray.back()->frame().y();
    // The buttons sit 41 below the last line and are 30 tall, so the panel ends at lastLine + 41 +
    // 30 = lastLine + 71.
    EXPECT_EQ(panel->allHeight, lastLine + 71);
    auto confirm = f.app.findAs<platform::Button>(Locator::withText("确定"));
    auto dismiss = f.app.findAs<platform::Button>(Locator::withText("取消"));
    // The two buttons split the width around a 2-point gap. At 320 points, confirm is 159 wide
    // from x 0 and dismiss starts at x 161.
    EXPECT_EQ(confirm->frame(), (platform::Rect{0, lastLine + 41, W / 2 - 1, 30}));
    EXPECT_EQ(dismiss->frame(), (platform::Rect{W / 2 + 1, lastLine + 41, W / 2, 30}));
  }
}

TEST(TagFilter, ConfirmedWordsBecomeChipsAndOneChipGoesAlone) {
  Filtering f;
  const auto rows = f.rowsOfTheList();
  auto panel = f.openPanel();
  ASSERT_TRUE(panel);
  // While the panel is open the host view is dimmed to 0.5; confirming restores it to 1.
  EXPECT_EQ(f.host->view()->alpha(), 0.5);
  // Tapped out of order on purpose: the IDs come back sorted as "1", "8", "9". Because words[1]
  // equals words[9], two chips carry the same label.
  for (int chip : {9, 1, 8}) f.tapChip(chip);
  EXPECT_TRUE(panel->btnArray[9]->isSelected());
  EXPECT_EQ(panel->btnArray[9]->borderColor(), kBrandOrange);
  f.app.tap("确定");
  EXPECT_FALSE(f.panelOpen());
  EXPECT_EQ(f.host->view()->alpha(), 1);
  EXPECT_EQ(f.chips(), (std::vector<std::string>{"良好", "优", "良好"}));
  EXPECT_EQ(f.host->filter->IDs, (std::vector<std::string>{"1", "8", "9"}));
  EXPECT_EQ(f.host->filter->tableHeight, f.host->filter->headView->allHeight);
  // One line of chips gives a 35-point header: y 5, plus a 20-point label, plus 10 below.
  EXPECT_EQ(f.host->table->rectForHeaderInSection(0).height(), 35);
  EXPECT_TRUE(f.app.shows("优"));

  // The first of the two "良好" goes; the other stays with its own index.
  f.app.tap(Locator::withTestId("chipClose0"));
  // Removing the chip at position 0 drops ID "1", so the remaining "良好" keeps index 9 rather than
  // being matched by its text.
  EXPECT_EQ(f.chips(), (std::vector<std::string>{"优", "良好"}));
  EXPECT_EQ(f.host->filter->IDs, (std::vector<std::string>{"8", "9"}));

  // Reopened, exactly the kept indexes are marked.
  panel = f.openPanel();
  ASSERT_TRUE(panel);
  for (std::size_t i = 0; i < panel->btnArray.size(); ++i) {
    // The marks on a reopened panel follow the kept IDs and not the labels, so index 1 stays
    // unmarked even though it shows the same word as index 9.
    const bool chosen = i == 8 || i == 9;
    EXPECT_EQ(panel->btnArray[i]->isSelected(), chosen) << i;
    EXPECT_EQ(panel->btnArray[i]->borderColor(), chosen ? kBrandOrange : kPaleGrey) << i;
    EXPECT_EQ(panel->btnArray[i]->currentTitleColor(), chosen ? kBrandOrange : platform::Color::lightGray()) << i;
  }
  // Dismissing keeps the confirmed chips unchanged.
  f.app.tap("取消");
  EXPECT_FALSE(f.panelOpen());
  EXPECT_EQ(f.chips(), (std::vector<std::string>{"优", "良好"}));

  // The last chips go one by one; the list never changed.
  f.app.tap(Locator::withTestId("chipClose1"));
  f.app.tap(Locator::withTestId("chipClose0"));
  EXPECT_TRUE(f.chips().empty());
  // Once no chip is left, tableHeight drops to 0, which also hides the header.
  EXPECT_EQ(f.host->filter->tableHeight, 0);
  // Removing chips never touches the table's data, so the rows match the ones read before
  // filtering.
  EXPECT_EQ(f.rowsOfTheList(), rows);
}

TEST(TagFilter, ChipsThatRunPastTheMarginWrapThirtyPointsDown) {
  // 320 points: a chip fits while its word ends within 290; the words are 14 points a
  // character, each chip 10 wider than its word and 15 from the next.
  Filtering f({320, 568});
  // Worked trace: "优秀" is 28 points of word, so its label is 38 wide at x 15 and ends at 53. The
  // next label starts 5 later at 58 and is 66 wide, ending at 124. "帅气" goes at 129.
  f.openPanel();
  for (int chip : {0, 4, 5, 48}) f.tapChip(chip);
  f.app.tap("确定");
  const auto& head = f.host->filter->headView;
  ASSERT_TRUE(head);
  const struct {
    const char* word;
    platform::Rect label;
  } chips[] = {
      {"优秀", {15, 5, 38, 20}},
      {"活泼可爱", {58, 5, 66, 20}},
      {"帅气", {129, 5, 38, 20}},
      {"宇宙无敌超级美丽大帅哥", {15, 35, 164, 20}},  // 172 + 154 is past 290: the next line
  };
  ASSERT_EQ(head->titleArray.size(), std::size(chips));
  for (std::size_t i = 0; i < std::size(chips); ++i) {
    SCOPED_TRACE(chips[i].word);
    EXPECT_EQ(head->titleArray[i]->text(), chips[i].word);
    EXPECT_EQ(head->titleArray[i]->frame(), chips[i].label);
    const platform::Rect& label = chips[i].label;
    // Each close button is 10 by 10 and centred on the top-right corner of its label.
    EXPECT_EQ(head->btnArray[i]->frame(), (platform::Rect{label.maxX() - 5, label.y() - 5, 10, 10}));
  }
  // Two lines give 35 + 20 + 10 = 65 points of header, the same rule that gives 35 for one line.
  EXPECT_EQ(head->allHeight, 65);
  EXPECT_EQ(f.host->table->rectForHeaderInSection(0).height(), 65);
}

TEST(TagFilter, ConfirmingNothingShowsNoChips) {
  Filtering f;
  f.openPanel();
  f.app.tap("确定");
  // Confirming an empty choice leaves no labels and a zero header height.
  EXPECT_TRUE(f.host->filter->titleArray.empty());
  EXPECT_EQ(f.host->filter->tableHeight, 0);
  EXPECT_EQ(f.host->table->rectForHeaderInSection(0).height(), 0);
}

TEST(TagFilter, ATouchBetweenTheChipsKeepsThePanelAndOneBelowItKeepsTheOldChoice) {
  Filtering f;
  auto panel = f.openPanel();
  f.tapChip(3);
  f.app.tap("确定");
  panel = f.openPanel();
  ASSERT_TRUE(panel);
  f.tapChip(4);
  // Between the first two chips of the first line, inside the panel.
  const platform::Rect first = panel->btnArray[0]->frame();
  // The tap lands 2 points past the first chip's right edge, inside the 5-point gap. The 64
  // converts panel coordinates to screen coordinates.
  f.app.tapAt({first.x() + first.width() + 2, 64 + first.y() + 10});
  EXPECT_TRUE(f.panelOpen());
  // A touch 40 points below the panel closes it without confirming, so the new tap on chip 4 is
  // dropped and only index 3 remains.
  f.app.tapAt({100, 64 + panel->allHeight + 40});
  EXPECT_FALSE(f.panelOpen());
  EXPECT_EQ(f.chips(), (std::vector<std::string>{"淘气"}));
  EXPECT_EQ(f.host->filter->IDs, (std::vector<std::string>{"3"}));
}

TEST(TagFilter, TheSearchButtonClearsTheChipsAndLeavesTheText) {
  Filtering f;
  const auto rows = f.rowsOfTheList();
  f.openPanel();
  f.tapChip(0);
  f.tapChip(48);
  f.app.tap("确定");
  EXPECT_EQ(f.chips(), (std::vector<std::string>{"优秀", "宇宙无敌超级美丽大帅哥"}));
  // The field is found by its placeholder, set in viewDidLoad.
  f.app.type("reacher", "帅气");
  f.app.tap(Locator::withTestId("sousuo"));
  EXPECT_TRUE(f.chips().empty());
  // reach clears the chips but leaves the typed text in the search field.
  EXPECT_EQ(f.host->search->text(), "帅气");
  EXPECT_EQ(f.rowsOfTheList(), rows);
}

}  // namespace
}  // namespace mediatest
