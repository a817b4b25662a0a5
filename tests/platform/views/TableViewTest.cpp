/*
 * Tests a table view driven by one Roster object acting as data source and delegate; it answers
 * from a list of sections and logs every callback it receives. A reload asks for counts and
 * heights, stacks headers and rows into the content size, and requests cells only for rows inside
 * the visible bounds. Cells that scroll away are recycled through dequeueReusableCell. Selection,
 * swipe-to-delete, row deletion and section-index taps are checked by the order of delegate calls
 * and the resulting offsets. After the table is added to a view, its first load waits for a
 * run-loop turn unless reloadData is called.
 */
#include "views/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/RunLoop.h"

namespace platform {
namespace {

struct SectionData {
  std::optional<std::string> title;
  std::vector<std::string> rows;
};

// Counts prepareForReuse calls so tests can tell a recycled cell from a new one.
class ReusedCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  void prepareForReuse() override { ++reuses; }
  int reuses = 0;
};

class Roster : public TableViewDataSource, public TableViewDelegate {
 public:
  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
  // Row counts are read live from sections, but the table shows them only as they were at the last
  // reload.
  int numberOfRowsInSection(TableView&, int s) override { return static_cast<int>(sections[std::size_t(s)].rows.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath p) override {
    shows.push_back("cell " + std::to_string(p.section) + "." + std::to_string(p.row));
    auto cell = table.dequeueReusableCell("Cell");
    // Dequeues first, and makes a cell only when no reusable one with identifier "Cell" is
    // waiting.
    if (!cell) cell = std::make_shared<ReusedCell>(TableViewCellStyle::standard, "Cell");
    cell->textLabel()->setText(sections[std::size_t(p.section)].rows[std::size_t(p.row)]);
    cell->setAccessoryType(AccessoryType::disclosureIndicator);
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(TableView&, int s) override {
    return sections[std::size_t(s)].title;
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return indexTitles; }
  int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) override {
    // "#" maps to the last section and "?" to 99, which is beyond every section; any other title
    // maps to its own index.
    return title == "#" ? static_cast<int>(sections.size()) - 1 : title == "?" ? 99 : index;
  }
  // Only section 0 may be edited, so a swipe in section 1 shows no button.
  bool canEditRow(TableView&, IndexPath p) override { return p.section == 0; }
  void commitEditingStyle(TableView&, EditingStyle style, IndexPath p) override {
    log("commit " + std::to_string(int(style)) + " " + std::to_string(p.row));
  }
  std::optional<double> heightForRow(TableView&, IndexPath p) override {
    if (rowHeights.empty()) return std::nullopt;
    // Heights cycle through rowHeights by row: with {60, 50}, rows 0, 1 and 2 get 60, 50 and 60.
    // An empty list leaves the table's default.
    return rowHeights[std::size_t(p.row) % rowHeights.size()];
  }
  std::optional<double> heightForHeaderInSection(TableView&, int) override { return headerHeight; }
  std::shared_ptr<View> viewForHeaderInSection(TableView&, int s) override {
    log("header view " + std::to_string(s));
    // Logs the request so a test can see whether the table asked for a header view at all.
    return nullptr;
  }
  std::optional<IndexPath> willSelectRow(TableView&, IndexPath p) override {
    log("will select " + std::to_string(p.row));
    // Returning nullopt vetoes the selection, and the table then sends no did-select.
    if (p.row == blockedRow) return std::nullopt;
    return p;
  }
  void didSelectRow(TableView&, IndexPath p) override { log("did select " + std::to_string(p.row)); }
  void didDeselectRow(TableView&, IndexPath p) override { log("did deselect " + std::to_string(p.row)); }
  void willDisplayCell(TableView&, TableViewCell&, IndexPath p) override {
    shows.push_back("show " + std::to_string(p.section) + "." + std::to_string(p.row));
  }
  void didEndDisplayingCell(TableView&, TableViewCell&, IndexPath p) override {
    shows.push_back("gone " + std::to_string(p.section) + "." + std::to_string(p.row));
  }
  EditingStyle editingStyleForRow(TableView&, IndexPath p) override {
    // Row 2 uses the insert style, which gets no delete button.
    return p.row == 2 ? EditingStyle::insert : EditingStyle::remove;
  }
  std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath p) override {
    if (p.row == 1) return "删除";
    return std::nullopt;
  }

  void log(std::string s) { lines.push_back(std::move(s)); }
  std::vector<SectionData> sections;
  std::vector<double> rowHeights;
  std::optional<double> headerHeight;
  int blockedRow = -1;
  std::vector<std::string> lines;
  std::vector<std::string> shows;  // cells asked for, shown and gone
  std::vector<std::string> indexTitles;
};

// Generates count distinct row texts, numbered from 0.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("学生" + std::to_string(i));
  return names;
}

std::vector<std::string> rowTexts(const TableView& table) {
  std::vector<std::string> out;
  for (int s = 0; s < table.numberOfSections(); ++s) {
    for (int r = 0; r < table.numberOfRows(s); ++r) {
      // The table's cellForRow gives only cells that exist, so rows off screen are skipped.
      if (auto cell = table.cellForRow({s, r})) out.push_back(cell->textLabel()->text());
    }
  }
  return out;
}

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    roster->sections = {{std::nullopt, {"一班", "二班", "三班"}}};
    table->setDataSource(roster);
    table->setDelegate(roster);
  }
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 0, 320, 400});
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
};

TEST_F(TableViewTest, ShownContentStaysAsItWasUntilTheNextReload) {
  root->addSubview(table);
  // Adding the table to the view schedules the first load rather than performing it, so nothing is
  // counted yet.
  EXPECT_EQ(table->numberOfSections(), 0);  // the first load comes on the next turn
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(rowTexts(*table), (std::vector<std::string>{"一班", "二班", "三班"}));

  roster->sections[0].rows = {"四班"};
  // Changing only the data source's rows leaves the shown cells as they were.
  EXPECT_EQ(rowTexts(*table), (std::vector<std::string>{"一班", "二班", "三班"}));
  EXPECT_EQ(root->visibleTexts(), (std::vector<std::string>{"一班", "二班", "三班"}));
  table->reloadData();
  EXPECT_EQ(rowTexts(*table), std::vector<std::string>{"四班"});
  EXPECT_EQ(table->cellForRow({0, 0})->accessoryType(), AccessoryType::disclosureIndicator);
  // The disclosure indicator takes 33 points from the 320-wide content view.
  EXPECT_EQ(table->cellForRow({0, 0})->contentView()->frame().width(), 320 - 33);
}

TEST_F(TableViewTest, ReloadReusesCellsOfTheSameIdentifier) {
  table->reloadData();
  // Keeps the first cell so the test can check that the second reload reused it rather than making
  // a new one.
  auto first = std::static_pointer_cast<ReusedCell>(table->cellForRow({0, 0}));
  table->reloadData();
  auto cells = table->visibleCells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(std::find(cells.begin(), cells.end(), first) != cells.end());
  EXPECT_EQ(first->reuses, 1);
  // Because of reuse, the table still holds three cells, not six.
  EXPECT_EQ(table->subviews().size(), 3u);

  // A registered factory lets dequeue make a cell when none is waiting; an unregistered identifier
  // gives nothing.
  table->registerCell("Made", [] { return std::make_shared<TableViewCell>(TableViewCellStyle::value1, "Made"); });
  auto made = table->dequeueReusableCell("Made");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->detailTextLabel());
  EXPECT_FALSE(table->dequeueReusableCell("Unknown"));
}

TEST_F(TableViewTest, SectionsHeadersAndHeightsStackIntoTheContentSize) {
  roster->sections = {{"A", {"阿姨", "安安"}}, {std::nullopt, {"贝贝"}}, {"C", {}}};
  roster->rowHeights = {60, 50};
  auto header = std::make_shared<View>(Rect{0, 0, 1, 100});
  table->setTableHeaderView(header);
  table->reloadData();

  // The table header is stretched to the table's width but keeps its own height of 100.
  EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 100}));
  // The stacking runs as follows: the 100 table header and a 22 title put rows at 122, and rows of
  // 60 and 50 reach 232. Section 1 has no header, and its 60 row reaches 292. Section C has no
  // rows, but its 22 title ends at 314, the content height.
  EXPECT_EQ(table->rectForHeaderInSection(0), (Rect{0, 100, 320, 22}));   // a title: 22
  EXPECT_EQ(table->rectForRow({0, 0}), (Rect{0, 122, 320, 60}));
  EXPECT_EQ(table->rectForRow({0, 1}), (Rect{0, 182, 320, 50}));
  EXPECT_EQ(table->rectForHeaderInSection(1).height(), 0);                // no title, no view
  EXPECT_EQ(table->rectForRow({1, 0}), (Rect{0, 232, 320, 60}));
  EXPECT_EQ(table->rectForHeaderInSection(2), (Rect{0, 292, 320, 22}));
  EXPECT_EQ(table->contentSize(), (Size{320, 314}));
  EXPECT_EQ(table->headerTitle(0), "A");
  auto titleView = std::dynamic_pointer_cast<TableViewHeaderFooterView>(table->headerViewForSection(0));
  ASSERT_TRUE(titleView);
  EXPECT_EQ(titleView->textLabel()->text(), "A");
  // All three rows fit within the 400-point height and are visible.
  EXPECT_EQ(table->indexPathsForVisibleRows().size(), 3u);
}

TEST_F(TableViewTest, HeaderHeightsFromTheDelegate) {
  roster->sections = {{"A", {"x"}}, {"B", {"y"}}};
  struct Case {
    TableViewStyle style;
    std::optional<double> asked;
    double expected;
    bool viewAsked;
  };
  // In a plain table a delegate height of 0 hides the header, and no header view is even
  // requested. In a grouped table 0 or nullopt means the 35-point default, while 0.01 is kept as
  // given.
  const std::vector<Case> cases = {
      {TableViewStyle::plain, 30, 30, true},
      {TableViewStyle::plain, 0, 0, false},           // no height: not even asked for a view
      {TableViewStyle::grouped, 0, 35, true},         // 0 in a grouped table means the default
      {TableViewStyle::grouped, 0.01, 0.01, true},
      {TableViewStyle::grouped, std::nullopt, 35, true},
  };
  for (const auto& c : cases) {
    // A new table is made for each case, because the style is given at construction.
    auto t = std::make_shared<TableView>(Rect{0, 0, 320, 400}, c.style);
    t->setDataSource(roster);
    t->setDelegate(roster);
    roster->headerHeight = c.asked;
    roster->lines.clear();
    t->reloadData();
    EXPECT_DOUBLE_EQ(t->rectForHeaderInSection(1).height(), c.expected);
    EXPECT_EQ(!roster->lines.empty(), c.viewAsked);
  }
}

TEST_F(TableViewTest, TappingRowsSelectsInThePhonesOrder) {
  root->addSubview(table);
  table->reloadData();
  roster->lines.clear();
  EXPECT_TRUE(table->simulateTapRow({0, 1}));
  EXPECT_TRUE(table->simulateTapRow({0, 2}));
  // Selecting a second row asks will-select first, then deselects the old row before the
  // did-select of the new one.
  EXPECT_EQ(roster->lines, (std::vector<std::string>{"will select 1", "did select 1", "will select 2",
                                                     "did deselect 1", "did select 2"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
  EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());

  roster->lines.clear();
  roster->blockedRow = 0;
  // A vetoed tap returns false after will-select; a tap on row 9, beyond the data, also fails.
  EXPECT_FALSE(table->simulateTapRow({0, 0}));
  EXPECT_EQ(roster->lines, std::vector<std::string>{"will select 0"});
  EXPECT_FALSE(table->simulateTapRow({0, 9}));

  roster->lines.clear();
  table->deselectRow({0, 2});
  table->selectRow(IndexPath{0, 1});
  // The app's own selectRow and deselectRow change the selection without any delegate calls.
  EXPECT_TRUE(roster->lines.empty());  // the app's own calls tell no delegate
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
  table->reloadData();
  // A reload clears the selection.
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, DeletingRowsKeepsTheOthersAndRecordsTheAnimation) {
  table->reloadData();
  auto third = table->cellForRow({0, 2});
  table->selectRow(IndexPath{0, 2});
  roster->sections[0].rows.erase(roster->sections[0].rows.begin());
  // The data source is changed before deleteRows so the counts agree; the table then drops row 0's
  // cell and shifts the rest up.
  table->deleteRows({{0, 0}}, RowAnimation::fade);

  ASSERT_EQ(table->rowDeletions().size(), 1u);
  EXPECT_EQ(table->rowDeletions()[0].animation, RowAnimation::fade);
  EXPECT_EQ(table->rowDeletions()[0].paths, (std::vector<IndexPath>{{0, 0}}));
  EXPECT_EQ(rowTexts(*table), (std::vector<std::string>{"二班", "三班"}));
  EXPECT_EQ(table->cellForRow({0, 1}), third);  // kept, not asked for again
  // The shifted row starts one 44-point default row down, and the content shrinks to 2 × 44 = 88.
  EXPECT_EQ(table->rectForRow({0, 1}).y(), 44);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
  EXPECT_EQ(table->contentSize().height, 88);
}

TEST_F(TableViewTest, ADeletionThatDisagreesWithTheDataSourceReloadsInstead) {
  table->reloadData();
  // One deletion was announced, so two rows would be expected, but the data source has one; the
  // table falls back to a full reload.
  roster->sections[0].rows = {"一班"};  // two rows gone, one announced
  table->deleteRows({{0, 0}}, RowAnimation::automatic);
  EXPECT_EQ(rowTexts(*table), std::vector<std::string>{"一班"});
  // Deleting a row beyond those shown is still recorded but leaves the rows unchanged.
  table->deleteRows({{0, 5}}, RowAnimation::none);  // a row that is not shown
  EXPECT_EQ(rowTexts(*table), std::vector<std::string>{"一班"});
  EXPECT_EQ(table->rowDeletions().size(), 2u);
}

TEST_F(TableViewTest, ASwipeShowsTheDeleteButtonThatCommitsTheDeletion) {
  roster->sections = {{std::nullopt, {"a", "b", "c"}}, {std::nullopt, {"d"}}};
  root->addSubview(table);
  table->reloadData();
  struct Case {
    IndexPath path;
    std::optional<std::string> title;  // none: no button
  };
  // A button appears only for editable rows whose style is delete; its title is the delegate's, or
  // "Delete" by default.
  const Case cases[] = {
      {{0, 0}, "Delete"},      // the default title
      {{0, 1}, "删除"},        // the delegate's
      {{0, 2}, std::nullopt},  // its editing style is insert
      {{1, 0}, std::nullopt},  // not editable
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->simulateSwipeRowLeft(c.path), c.title.has_value()) << c.path.row;
    if (!c.title) continue;
    auto button = table->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), c.title);
    EXPECT_EQ(button->superview(), table->cellForRow(c.path)) << "at the row's right end";
    EXPECT_EQ(button->frame().maxX(), 320);
  }
  // Each successful swipe replaces the previous row's button, so only the last one, row 1, shows
  // actions.
  EXPECT_EQ(table->rowShowingActions(), (IndexPath{0, 1})) << "one row at a time";

  roster->lines.clear();
  // A tap while actions are showing only dismisses them: it returns false and calls no delegate.
  EXPECT_FALSE(table->simulateTapRow({0, 0}));
  EXPECT_FALSE(table->rowShowingActions()) << "a tap elsewhere hides the button";
  EXPECT_TRUE(roster->lines.empty()) << "and selects nothing";

  table->simulateSwipeRowLeft({0, 1});
  // Any change of content offset hides the button.
  table->setContentOffset({0, 1});
  EXPECT_FALSE(table->deleteConfirmationButton()) << "a scroll hides it";

  table->simulateSwipeRowLeft({0, 1});
  EXPECT_TRUE(table->deleteConfirmationButton()->sendTouchUpInside());
  // The button commits the remove style, logged as 1, for row 1; simulateDeleteRow commits the
  // same way without a button.
  EXPECT_EQ(roster->lines.back(), "commit 1 1");
  EXPECT_FALSE(table->rowShowingActions());
  EXPECT_TRUE(table->simulateDeleteRow({0, 0}));
  EXPECT_EQ(roster->lines.back(), "commit 1 0");
}

TEST_F(TableViewTest, OnlyTheRowsOnScreenHaveCellsAsTheContentScrolls) {
  roster->sections = {{std::nullopt, numbered(30)}};
  root->addSubview(table);
  table->reloadData();
  // With 44-point default rows, 400 points hold rows 0 to 9; every cell is requested before any is
  // shown.
  EXPECT_EQ(roster->shows, (std::vector<std::string>{"cell 0.0", "cell 0.1", "cell 0.2", "cell 0.3", "cell 0.4",
                                                     "cell 0.5", "cell 0.6", "cell 0.7", "cell 0.8", "cell 0.9",
                                                     "show 0.0", "show 0.1", "show 0.2", "show 0.3", "show 0.4",
                                                     "show 0.5", "show 0.6", "show 0.7", "show 0.8", "show 0.9"}))
      << "400 points show ten rows of 44";
  EXPECT_EQ(table->contentSize().height, 30 * 44) << "every row's height counts";
  EXPECT_EQ(table->rectForRow({0, 29}), (Rect{0, 29 * 44, 320, 44}));
  EXPECT_FALSE(table->cellForRow({0, 10}));
  table->selectRow(IndexPath{0, 0});

  roster->shows.clear();
  // Scrolling 88 points moves two rows: rows 0 and 1 leave and rows 10 and 11 arrive, and the
  // departures are reported before the new cells are requested.
  table->setContentOffset({0, 88});
  EXPECT_EQ(roster->shows, (std::vector<std::string>{"gone 0.0", "gone 0.1", "cell 0.10", "cell 0.11", "show 0.10",
                                                     "show 0.11"}));
  EXPECT_EQ(table->visibleCells().size(), 10u);
  EXPECT_EQ(table->subviews().size(), 10u) << "the cells that left are off the table";
  auto reused = std::static_pointer_cast<ReusedCell>(table->cellForRow({0, 10}));
  EXPECT_EQ(reused->reuses, 1) << "row 10 took the cell row 0 left";
  // The reused cell does not carry row 0's selection; the selection follows the index path and
  // comes back with row 0.
  EXPECT_FALSE(reused->isSelected());

  table->setContentOffset({0, 0});
  ASSERT_TRUE(table->cellForRow({0, 0}));
  EXPECT_TRUE(table->cellForRow({0, 0})->isSelected()) << "the selection comes back with its row";

  roster->shows.clear();
  // At 100 points, rows 0 to 2 still overlap the view (row 2 spans 88 to 132), and the cells from
  // row 3 on are released.
  table->setFrame({0, 0, 320, 100});
  EXPECT_EQ(table->visibleCells().size(), 3u) << "a smaller table lets cells go";
  EXPECT_EQ(roster->shows.front(), "gone 0.3");
}

TEST_F(TableViewTest, AThousandRowsScrolledEndToEndMakeOnlyTheCellsOfAScreenAndAFew) {
  class Counting : public Roster {
   public:
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath p) override {
      auto cell = table.dequeueReusableCell("Cell");
      if (!cell) {
        cell = std::make_shared<ReusedCell>(TableViewCellStyle::standard, "Cell");
        ++made;
      }
      cell->textLabel()->setText(sections[0].rows[std::size_t(p.row)]);
      return cell;
    }
    int made = 0;
  };
  auto counting = std::make_shared<Counting>();
  counting->sections = {{std::nullopt, numbered(1000)}};
  // Heights cycle through 120, 210, 130 and 290, so 400 points never show more than six rows at
  // once.
  counting->rowHeights = {120, 210, 130, 290};  // rows as tall as posts with text and pictures
  table->setDataSource(counting);
  table->setDelegate(counting);
  root->addSubview(table);
  table->reloadData();
  std::size_t most = 0;
  // Scrolls through the whole content in 37-point steps, recording the most cells visible at once.
  for (double y = 0; y < table->contentSize().height; y += 37) {
    table->setContentOffset({0, y});
    most = std::max(most, table->visibleCells().size());
  }
  EXPECT_EQ(table->indexPathsForVisibleRows().back(), (IndexPath{0, 999})) << "it reached the end";
  EXPECT_LE(most, 6u) << "400 points show at most five rows of 120 or more, and a part";
  // New cells are made only when the reuse queue is empty, so the count stays within one more than
  // the most shown.
  EXPECT_LE(counting->made, static_cast<int>(most) + 1) << "every other row took a cell a row before it left";
  EXPECT_LE(table->subviews().size(), most + 2) << "cells that left are off the table";
}

TEST_F(TableViewTest, AnIndexTitleScrollsItsSectionToTheTopAsFarAsTheContentGoes) {
  roster->sections = {{"A", numbered(5)}, {"B", numbered(5)}, {"C", numbered(5)}, {"D", {}}};
  roster->indexTitles = {"A", "B", "C", "#", "?"};
  root->addSubview(table);
  table->reloadData();
  auto index = table->sectionIndexView();
  ASSERT_TRUE(index);
  EXPECT_EQ(index->superview(), table);
  // Five titles of 16 points make 80; centred on the 400-point height they start at y 160, 15 wide
  // at the right edge.
  EXPECT_EQ(index->frame(), (Rect{305, 160, 15, 80})) << "five titles of 16 centred at the right edge";
  EXPECT_EQ(table->sectionIndexTitles(), roster->indexTitles);

  struct Case {
    int index;
    bool scrolled;
    double offset;
  };
  // Each lettered section has a 22 header and five 44 rows, 242 in all, and D adds a 22 header.
  // The content is therefore 3 × 242 + 22 = 748, and the offset is held at 748 − 400 = 348. B's
  // header at 242 scrolls to the top, while C's at 484 is held at 348. Index 4 maps to 99 and
  // index 9 is beyond the titles: both fail and leave the offset as it was.
  const Case cases[] = {
      {1, true, 22 + 220},    // B's header at the top
      {2, true, 348},         // C's at 484: held at the content's end (3 x 242 + 22 - 400)
      {0, true, 0},
      {3, true, 348},         // "#" names the last section
      {4, false, 348},        // "?" names no section: nothing moves
      {9, false, 348},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->simulateTapSectionIndex(c.index), c.scrolled) << c.index;
    EXPECT_EQ(table->contentOffset().y, c.offset) << c.index;
  }
  // The index view moves with the offset, so it stays over the visible part.
  EXPECT_EQ(index->frame().y(), 348 + 160) << "the index stays beside the visible part";

  roster->indexTitles.clear();
  // With no titles, the reload removes the index view from the table.
  table->reloadData();
  EXPECT_FALSE(table->sectionIndexView());
  EXPECT_EQ(std::count(table->subviews().begin(), table->subviews().end(), index), 0);
}

TEST(TableViewCellTest, ARowsPictureFitsTheRowOrTakesTheSizeTheRowGivesIt) {
  struct Case {
    const char* name;
    Size picture;
    std::optional<Size> given;
    Rect image;
    Rect text;
  };
  // In a 44-point row with no size given, a picture taller than 44 is scaled to 44 high with its
  // sides in proportion, so 640×320 becomes 88×44. A smaller picture keeps its size and is centred
  // vertically, so 40 sits at y 2. A given size always wins: 30 sits at y 7. The text starts 15
  // points after the picture and runs to 305.
  for (const Case& c : {
           Case{"a large picture is scaled down to the row", {640, 640}, std::nullopt, {15, 0, 44, 44}, {74, 0, 231, 44}},
           Case{"a wide one keeps its sides in proportion", {640, 320}, std::nullopt, {15, 0, 88, 44}, {118, 0, 187, 44}},
           Case{"a small one keeps its own size", {40, 40}, std::nullopt, {15, 2, 40, 40}, {70, 0, 235, 44}},
           Case{"a given size holds for a large picture", {640, 640}, Size{30, 30}, {15, 7, 30, 30}, {60, 0, 245, 44}},
           Case{"and for a small one", {10, 10}, Size{30, 30}, {15, 7, 30, 30}, {60, 0, 245, 44}},
       }) {
    SCOPED_TRACE(c.name);
    auto cell = std::make_shared<TableViewCell>();
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText("林晓雯");
    cell->imageView()->setImage(Image{"face.jpg", c.picture});
    cell->setImageSize(c.given);
    cell->layoutSubviews();
    EXPECT_EQ(cell->imageView()->frame(), c.image);
    EXPECT_EQ(cell->textLabel()->frame(), c.text);
  }
}

}  // namespace
}  // namespace platform
