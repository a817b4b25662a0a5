#pragma once
// A list of rows in sections, filled by a data source and a delegate.
//
// What the table shows is what its data source answered at the last reload: the
// counts, titles, heights, index titles, header and footer views, and the cells of the
// rows on screen. Changes to the app's data show only after the next reloadData (or a
// deleteRows that matches them). The first load happens on the run-loop turn after the
// table joins a superview (or gets a data source while in one), as the phone loads a
// table at its first layout; an earlier reloadData makes it unnecessary.
//
// Cells only for what a person sees: a row has a cell while its rectangle overlaps the
// table's bounds (the visible part of the content). A reload, a scroll, a change of
// size or a deletion asks the data source for the cells of the rows that came on
// screen, and hands the cells of the rows that left it to the reuse pool; a row off
// screen has no cell (cellForRow gives none), so what a cell does for its row (loading
// a picture, running a timer) never happens for rows no one sees. A table holds the
// cells of one screen and the few its pool keeps between scrolls.
//
// Questions are asked in this order at a reload: numberOfSectionsInTableView; then
// per section: numberOfRowsInSection, titles, header and footer heights (and views),
// every row's height (all rows: they place the rows and size the content); then
// sectionIndexTitlesForTableView; then cellForRow for each row on screen in order, and
// willDisplayCell for each of them in order. A scroll asks cellForRow and
// willDisplayCell for the rows it brings in, and tells didEndDisplayingCell for those
// it takes out (a reload and a deletion tell it for every cell they take away).
//
// Heights: a row takes heightForRow, else rowHeight (44). A header takes
// heightForHeaderInSection when the delegate answers, except that 0 in a grouped
// table means the default, as on the phone; by default a plain table's header is
// sectionHeaderHeight (22) when the section has a title or a header view, else 0, and
// a grouped table's is sectionHeaderHeight (35) always. Footers alike (plain 22,
// grouped 10). A view is asked for only when its height is above 0; a title without
// a view gets a TableViewHeaderFooterView. Rows, headers and footers are stacked
// from the table header view down; the content size is their total height. Header
// and footer views stay where they are stacked (they do not float).
//
// Reused cells: a cell with a reuse identifier that leaves the screen goes to the
// pool of its identifier; dequeueReusableCell hands out a pooled cell (after
// prepareForReuse), else a new one from the factory registered for the identifier,
// else none (the data source then makes one). A cell without one is let go.
//
// The section index: the titles the data source gives stand in a strip at the
// table's right edge (SectionIndexView), each SectionIndexView::kTitleHeight high,
// centred vertically (squeezed to fit a short table). A tap on a title asks
// sectionForSectionIndexTitle and scrolls the content so that the section's header
// (its first row when it has none) is at the top, as far as the content allows.
//
// Row actions: a person's left swipe on a row that the data source lets them edit
// (canEditRow) and whose editing style is remove shows its delete button at the
// row's right end, titled by titleForDeleteConfirmationButton ("Delete" unless the
// delegate answers). Pressing it hides it and calls commitEditingStyle(remove); the
// data source then removes the row from its data and calls deleteRows. One row shows
// its actions at a time; a tap elsewhere in the table, a scroll, a reload or a
// deletion hides them (that tap selects nothing).
//
// A data source answer that the phone would end the app for is made safe: a
// negative count counts as 0, a missing cell leaves its row empty, an index title
// that names a section the table does not have scrolls nowhere, and a deleteRows
// that disagrees with the data source's new counts reloads the whole table instead
// (each logged to the debug log).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/Button.h"
#include "views/CellPool.h"
#include "views/ContentViews.h"
#include "views/FirstLoad.h"
#include "views/IndexPath.h"
#include "views/ScrollView.h"
#include "views/SectionIndexView.h"
#include "views/ShownSections.h"
#include "views/TableViewCell.h"

namespace platform {

class TableView;

enum class TableViewStyle { plain, grouped };
enum class SeparatorStyle { none, singleLine, singleLineEtched };
enum class RowAnimation { fade, right, left, top, bottom, none, middle, automatic };
enum class EditingStyle { none, remove, insert };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView&) { return 1; }
  virtual int numberOfRowsInSection(TableView&, int section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) = 0;
  virtual std::optional<std::string> titleForHeaderInSection(TableView&, int /*section*/) { return std::nullopt; }
  virtual std::optional<std::string> titleForFooterInSection(TableView&, int /*section*/) { return std::nullopt; }
  // The titles of the index beside the table; none shows no index.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
  // The section a tap on the index title at `index` scrolls to.
  virtual int sectionForSectionIndexTitle(TableView&, const std::string& /*title*/, int index) { return index; }
  // Swipe-to-delete is offered only for rows this allows.
  virtual bool canEditRow(TableView&, IndexPath) { return false; }
  virtual void commitEditingStyle(TableView&, EditingStyle, IndexPath) {}
};

// Every answer defaults to what the phone does without it.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual std::optional<double> heightForRow(TableView&, IndexPath) { return std::nullopt; }
  virtual std::optional<double> heightForHeaderInSection(TableView&, int /*section*/) { return std::nullopt; }
  virtual std::optional<double> heightForFooterInSection(TableView&, int /*section*/) { return std::nullopt; }
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }
  virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
  virtual void didEndDisplayingCell(TableView&, TableViewCell&, IndexPath) {}
  // The row to select instead, or none to select nothing.
  virtual std::optional<IndexPath> willSelectRow(TableView&, IndexPath path) { return path; }
  virtual void didSelectRow(TableView&, IndexPath) {}
  virtual void didDeselectRow(TableView&, IndexPath) {}
  virtual EditingStyle editingStyleForRow(TableView&, IndexPath) { return EditingStyle::remove; }
  // The delete button's title; none gives kDefaultDeleteTitle.
  virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) { return std::nullopt; }
};

// One deleteRows call, as recorded.
struct RowDeletion {
  std::vector<IndexPath> paths;
  RowAnimation animation = RowAnimation::automatic;
};

class TableView : public ScrollView {
 public:
  static constexpr const char* kDefaultDeleteTitle = "Delete";

  explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::plain);

  std::string className() const override { return "UITableView"; }
  TableViewStyle style() const { return style_; }

  // Both held weakly; the delegate is also the scroll delegate.
  void setDataSource(std::weak_ptr<TableViewDataSource> d);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<TableViewDelegate> d);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double h) { rowHeight_ = h; }
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }
  SeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(SeparatorStyle s) { separatorStyle_ = s; }
  const std::optional<Color>& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(std::optional<Color> c) { separatorColor_ = c; }
  const EdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(EdgeInsets i) { separatorInset_ = i; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool a) { allowsSelection_ = a; }

  // Placed above the first section and below the last, as wide as the table.
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> v);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> v);

  void registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);

  void reloadData();
  bool hasLoaded() const { return firstLoad_.done(); }

  // ---- The shown content.
  int numberOfSections() const { return sections_.count(); }
  int numberOfRows(int section) const { return sections_.itemCount(section); }
  std::shared_ptr<TableViewCell> cellForRow(IndexPath path) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  Rect rectForRow(IndexPath path) const;
  Rect rectForHeaderInSection(int section) const;
  Rect rectForFooterInSection(int section) const;
  std::shared_ptr<View> headerViewForSection(int section) const;
  std::shared_ptr<View> footerViewForSection(int section) const;
  std::optional<std::string> headerTitle(int section) const;
  std::optional<std::string> footerTitle(int section) const;
  // Rows whose rectangle overlaps the visible part of the content: the rows with cells.
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  // The index titles of the last reload, and the strip that shows them (none without).
  std::vector<std::string> sectionIndexTitles() const;
  const std::shared_ptr<SectionIndexView>& sectionIndexView() const { return index_; }

  // ---- Selection. These two are the app's own calls: no delegate is told.
  void selectRow(std::optional<IndexPath> path, bool animated = false);
  void deselectRow(IndexPath path, bool animated = false);
  std::optional<IndexPath> indexPathForSelectedRow() const { return sections_.selected(); }

  // Removes shown rows after the app removed them from its data (see the header
  // comment for a mismatch). Each call is recorded.
  void deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation);
  const std::vector<RowDeletion>& rowDeletions() const { return deletions_; }

  // ---- A person's gestures (the driver's); false when nothing happened.
  // A tap on a row: willSelectRow, then didDeselectRow of the row selected before
  // (when another), then didSelectRow.
  bool simulateTapRow(IndexPath path);
  // A left swipe on the row: shows its delete button when the row may be deleted
  // (see the header comment); false when it may not.
  bool simulateSwipeRowLeft(IndexPath path);
  // The row showing its delete button, and the button.
  std::optional<IndexPath> rowShowingActions() const { return actionsRow_; }
  const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }
  void hideRowActions();
  // Swipes the row and presses its delete button.
  bool simulateDeleteRow(IndexPath path);
  // A tap on the index title at `index`.
  bool simulateTapSectionIndex(int index);

  void layoutSubviews() override;
  void didMoveToSuperview() override;
  // A tap on the table outside its rows hides the row actions.
  bool handleTap(Point p) override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct Row {
    double height = 0;
    std::shared_ptr<TableViewCell> cell;
    Rect frame;
  };
  struct Section {
    std::vector<Row> items;  // the rows
    double headerHeight = 0;
    double footerHeight = 0;
    std::optional<std::string> headerTitle;
    std::optional<std::string> footerTitle;
    std::shared_ptr<View> header;
    std::shared_ptr<View> footer;
    Rect headerFrame;
    Rect footerFrame;
  };

  Section loadSection(TableViewDataSource& ds, int index);
  double defaultHeaderHeight(bool headerSide, bool hasTitle, bool hasView) const;
  void loadIndex(TableViewDataSource& ds);
  // Places every row, header and footer, then shows the cells of the rows on screen.
  void layoutContent();
  // Gives cells to the rows on screen and takes them from the others.
  void showVisibleCells();
  // Hands a cell that leaves the screen to the pool; tells the delegate.
  void releaseCell(const std::shared_ptr<TableViewCell>& cell, IndexPath path);
  void commitDeletion(IndexPath path);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
  std::optional<Color> separatorColor_;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  bool allowsSelection_ = true;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  CellPool<TableViewCell> cells_;
  ShownSections<Section> sections_;
  ContentViews content_;
  std::shared_ptr<SectionIndexView> index_;
  std::optional<IndexPath> actionsRow_;
  std::shared_ptr<Button> deleteButton_;
  std::vector<RowDeletion> deletions_;
  FirstLoad firstLoad_;
};

}  // namespace platform
