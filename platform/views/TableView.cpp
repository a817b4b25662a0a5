/*
 * Builds a table from its data source: reloadData pools the shown cells, then asks for each
 * section's rows, titles and header and footer heights and views. layoutContent stacks the table
 * header, then each section's header, rows and footer, then the table footer down one column, and
 * sets the content size. showVisibleCells then gives cells to the rows overlapping the bounds,
 * orders the shown views, places the index strip and reports willDisplay for new cells. Each
 * scroll re-tiles through contentOffsetDidChange. The first load is scheduled through firstLoad_
 * once there is a superview; reloadData marks it done.
 */
#include "views/TableView.h"

#include <algorithm>

#include "core/DebugLog.h"

namespace platform {

// Plain tables default to 22 for headers and footers; grouped ones to 35 and 10.
TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::plain ? 22 : 35),
      sectionFooterHeight_(style == TableViewStyle::plain ? 22 : 10) {}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> d) {
  dataSource_ = std::move(d);
  if (hasSuperview()) firstLoad_.schedule(*this);
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
  // The same delegate is passed down so it also hears the scroll callbacks.
  delegate_ = d;
  ScrollView::setDelegate(std::move(d));
}

void TableView::didMoveToSuperview() {
  if (hasSuperview()) firstLoad_.schedule(*this);
}

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(v);
  layoutContent();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(v);
  layoutContent();
}

void TableView::registerCell(const std::string& identifier,
                             std::function<std::shared_ptr<TableViewCell>()> factory) {
  cells_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  // A pooled cell first, then the registered factory; an unknown identifier gives null.
  if (auto cell = cells_.takePooled(identifier)) return cell;
  auto factory = cells_.factory(identifier);
  return factory ? (*factory)() : nullptr;
}

double TableView::defaultHeaderHeight(bool headerSide, bool hasTitle, bool hasView) const {
  double standard = headerSide ? sectionHeaderHeight_ : sectionFooterHeight_;
  // Grouped sections always get the standard height; plain ones only with a title or a view, else
  // 0.
  if (style_ == TableViewStyle::grouped) return standard;
  return hasTitle || hasView ? standard : 0;
}

TableView::Section TableView::loadSection(TableViewDataSource& ds, int index) {
  Section s;
  auto d = delegate();
  int rows = ds.numberOfRowsInSection(*this, index);
  if (rows < 0) {
    debugLog("TableView: a negative row count counts as 0");
    rows = 0;
  }
  s.headerTitle = ds.titleForHeaderInSection(*this, index);
  s.footerTitle = ds.titleForFooterInSection(*this, index);
  for (bool headerSide : {true, false}) {
    std::optional<double> asked;
    if (d) asked = headerSide ? d->heightForHeaderInSection(*this, index) : d->heightForFooterInSection(*this, index);
    const auto& title = headerSide ? s.headerTitle : s.footerTitle;
    std::shared_ptr<View> view;
    double height = 0;
    // An asked height wins, except that 0 in a grouped table falls back to the default; the view
    // is only asked for when the height is positive.
    if (asked && !(style_ == TableViewStyle::grouped && *asked == 0)) {
      height = *asked;
      if (height > 0 && d) view = headerSide ? d->viewForHeaderInSection(*this, index) : d->viewForFooterInSection(*this, index);
    } else {
      if (d) view = headerSide ? d->viewForHeaderInSection(*this, index) : d->viewForFooterInSection(*this, index);
      height = defaultHeaderHeight(headerSide, title.has_value(), view != nullptr);
    }
    // A title without a view gets the built-in header/footer view; a zero height drops any view.
    if (!view && title && height > 0) view = std::make_shared<TableViewHeaderFooterView>(*title);
    (headerSide ? s.headerHeight : s.footerHeight) = height;
    (headerSide ? s.header : s.footer) = height > 0 ? view : nullptr;
  }
  s.items.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::optional<double> h = d ? d->heightForRow(*this, {index, r}) : std::nullopt;
    // Rows the delegate gives no height for use rowHeight_.
    s.items[static_cast<std::size_t>(r)].height = h.value_or(rowHeight_);
  }
  return s;
}

void TableView::loadIndex(TableViewDataSource& ds) {
  auto titles = ds.sectionIndexTitlesForTableView(*this);
  // No titles removes the strip entirely.
  if (titles.empty()) {
    if (index_) index_->removeFromSuperview();
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_shared<SectionIndexView>();
  index_->setTitles(std::move(titles));
  addSubview(index_);
}

void TableView::reloadData() {
  // Kept alive across data source and delegate callbacks that might drop the table.
  auto keep = weak_from_this().lock();
  firstLoad_.markDone();
  // Row actions are hidden before the cells they sit on are released.
  hideRowActions();
  sections_.clear([this](const auto& cell, IndexPath path) { releaseCell(cell, path); });
  if (auto ds = dataSource()) {
    int count = ds->numberOfSectionsInTableView(*this);
    if (count < 0) {
      debugLog("TableView: a negative section count counts as 0");
      count = 0;
    }
    for (int s = 0; s < count; ++s) sections_.all().push_back(loadSection(*ds, s));
    loadIndex(*ds);
  }
  // Pooled cells lose their selection so a reused cell does not show it.
  cells_.deselectPooled();
  layoutContent();
}

void TableView::layoutContent() {
  double width = frame().width();
  double y = 0;
  // Each block is full width at the running y; rows pass no view but still advance y. Example:
  // table header 44, section header 22 and two rows of 44 put the rows at 66 and 110.
  auto place = [&](const std::shared_ptr<View>& v, double height) {
    Rect r{0, y, width, height};
    if (v) {
      v->setFrame(r);
      v->layoutSubviews();
    }
    y += height;
    return r;
  };
  // The table header and footer keep their own heights.
  if (tableHeaderView_) place(tableHeaderView_, tableHeaderView_->frame().height());
  for (auto& section : sections_.all()) {
    section.headerFrame = place(section.header, section.headerHeight);
    for (auto& row : section.items) row.frame = place(nullptr, row.height);
    section.footerFrame = place(section.footer, section.footerHeight);
  }
  if (tableFooterView_) place(tableFooterView_, tableFooterView_->frame().height());
  setContentSize({width, y});
  showVisibleCells();
}

void TableView::releaseCell(const std::shared_ptr<TableViewCell>& cell, IndexPath path) {
  // Hides row actions when the released row showed them, pools the cell, then reports the end of
  // display.
  if (actionsRow_ == path) hideRowActions();
  cells_.recycle(cell);
  if (auto d = delegate()) d->didEndDisplayingCell(*this, *cell, path);
}

void TableView::showVisibleCells() {
  auto keep = weak_from_this().lock();
  auto ds = dataSource();
  // Tiling uses bounds, so it follows the current offset.
  auto made = sections_.tile(
      bounds(),
      [&](IndexPath path) -> std::shared_ptr<TableViewCell> {
        if (!ds) return nullptr;
        auto cell = ds->cellForRow(*this, path);
        // A row left without a cell is asked again on the next tiling, since tile only fills items
        // that have none.
        if (!cell) debugLog("TableView: the data source gave no cell; the row stays empty");
        return cell;
      },
      [this](const auto& cell, IndexPath path) { releaseCell(cell, path); });
  cells_.detachFrom(*this);

  // Views go top to bottom; section headers and footers are listed whether or not they are on
  // screen.
  std::vector<std::shared_ptr<View>> order;
  if (tableHeaderView_) order.push_back(tableHeaderView_);
  for (auto& section : sections_.all()) {
    if (section.header) order.push_back(section.header);
    for (auto& row : section.items) {
      if (!row.cell) continue;
      row.cell->setFrame(row.frame);
      row.cell->layoutSubviews();
      order.push_back(row.cell);
    }
    if (section.footer) order.push_back(section.footer);
  }
  if (tableFooterView_) order.push_back(tableFooterView_);
  content_.show(*this, std::move(order));
  // Re-placed on every tiling so the strip follows the offset.
  if (index_) index_->placeIn(bounds());

  if (auto d = delegate()) {
    // Only cells made in this pass, after they have their frames.
    for (const auto& path : made) {
      if (auto cell = cellForRow(path)) d->willDisplayCell(*this, *cell, path);
    }
  }
}

void TableView::contentOffsetDidChange() {
  // Any scroll hides row actions; cells are only tiled once the table has loaded.
  hideRowActions();
  if (hasLoaded()) showVisibleCells();
}

void TableView::layoutSubviews() {
  // Also lays out when only a table header or footer exists, so they get frames before any load.
  if (hasLoaded() || tableHeaderView_ || tableFooterView_) layoutContent();
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) const { return sections_.cellAt(path); }

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  return sections_.indexPathOf(cell);
}

Rect TableView::rectForRow(IndexPath path) const { return sections_.frameAt(path); }

Rect TableView::rectForHeaderInSection(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->headerFrame : Rect{};
}

Rect TableView::rectForFooterInSection(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->footerFrame : Rect{};
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->header : nullptr;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->footer : nullptr;
}

std::optional<std::string> TableView::headerTitle(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->headerTitle : std::nullopt;
}

std::optional<std::string> TableView::footerTitle(int section) const {
  const Section* s = sections_.section(section);
  return s ? s->footerTitle : std::nullopt;
}

// Rows count as visible by frame overlap, even when they have no cell.
std::vector<IndexPath> TableView::indexPathsForVisibleRows() const { return sections_.pathsWithin(bounds()); }

std::vector<std::string> TableView::sectionIndexTitles() const {
  return index_ ? index_->titles() : std::vector<std::string>{};
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  // Visible rows without a cell are skipped.
  for (const auto& path : indexPathsForVisibleRows()) {
    if (auto cell = cellForRow(path)) out.push_back(cell);
  }
  return out;
}

}  // namespace platform
