#include "views/TableView.h"

#include <algorithm>
#include <set>

#include "core/DebugLog.h"

namespace platform {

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
  if (auto cell = cells_.takePooled(identifier)) return cell;
  auto factory = cells_.factory(identifier);
  return factory ? (*factory)() : nullptr;
}

double TableView::defaultHeaderHeight(bool headerSide, bool hasTitle, bool hasView) const {
  double standard = headerSide ? sectionHeaderHeight_ : sectionFooterHeight_;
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
    if (asked && !(style_ == TableViewStyle::grouped && *asked == 0)) {
      height = *asked;
      if (height > 0 && d) view = headerSide ? d->viewForHeaderInSection(*this, index) : d->viewForFooterInSection(*this, index);
    } else {
      if (d) view = headerSide ? d->viewForHeaderInSection(*this, index) : d->viewForFooterInSection(*this, index);
      height = defaultHeaderHeight(headerSide, title.has_value(), view != nullptr);
    }
    if (!view && title && height > 0) view = std::make_shared<TableViewHeaderFooterView>(*title);
    (headerSide ? s.headerHeight : s.footerHeight) = height;
    (headerSide ? s.header : s.footer) = height > 0 ? view : nullptr;
  }
  s.items.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::optional<double> h = d ? d->heightForRow(*this, {index, r}) : std::nullopt;
    s.items[static_cast<std::size_t>(r)].height = h.value_or(rowHeight_);
  }
  return s;
}

void TableView::reloadData() {
  auto keep = weak_from_this().lock();
  firstLoad_.markDone();
  sections_.clear([this](const auto& cell) { cells_.recycle(cell); });
  if (auto ds = dataSource()) {
    int count = ds->numberOfSectionsInTableView(*this);
    if (count < 0) {
      debugLog("TableView: a negative section count counts as 0");
      count = 0;
    }
    for (int s = 0; s < count; ++s) sections_.all().push_back(loadSection(*ds, s));
    for (int s = 0; s < count; ++s) {
      auto& rows = sections_.all()[static_cast<std::size_t>(s)].items;
      for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto cell = ds->cellForRow(*this, {s, r});
        if (!cell) debugLog("TableView: the data source gave no cell; the row stays empty");
        rows[static_cast<std::size_t>(r)].cell = cell;
      }
    }
  }
  cells_.detachFrom(*this);
  cells_.deselectPooled();
  layoutContent();
  if (auto d = delegate()) {
    for (int s = 0; s < numberOfSections(); ++s) {
      for (int r = 0; r < numberOfRows(s); ++r) {
        if (auto cell = cellForRow({s, r})) d->willDisplayCell(*this, *cell, {s, r});
      }
    }
  }
}

void TableView::layoutContent() {
  double width = frame().width();
  std::vector<std::shared_ptr<View>> order;
  double y = 0;
  auto place = [&](const std::shared_ptr<View>& v, double height) {
    if (!v) return Rect{0, y, width, height};
    Rect r{0, y, width, height};
    v->setFrame(r);
    v->layoutSubviews();
    order.push_back(v);
    return r;
  };
  if (tableHeaderView_) y += place(tableHeaderView_, tableHeaderView_->frame().height()).height();
  for (auto& section : sections_.all()) {
    section.headerFrame = place(section.header, section.headerHeight);
    y += section.headerHeight;
    for (auto& row : section.items) {
      row.frame = place(row.cell, row.height);
      y += row.height;
    }
    section.footerFrame = place(section.footer, section.footerHeight);
    y += section.footerHeight;
  }
  if (tableFooterView_) y += place(tableFooterView_, tableFooterView_->frame().height()).height();
  setContentSize({width, y});
  content_.show(*this, std::move(order));
}

void TableView::layoutSubviews() {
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

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const { return sections_.pathsWithin(bounds()); }

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  for (const auto& path : indexPathsForVisibleRows()) {
    if (auto cell = cellForRow(path)) out.push_back(cell);
  }
  return out;
}

void TableView::selectRow(std::optional<IndexPath> path, bool) { sections_.select(path); }

void TableView::deselectRow(IndexPath path, bool) { sections_.deselect(path); }

void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
  deletions_.push_back({paths, animation});
  std::set<IndexPath> doomed(paths.begin(), paths.end());
  auto ds = dataSource();
  bool matches = hasLoaded() && ds && doomed.size() == paths.size() &&
                 std::all_of(doomed.begin(), doomed.end(), [&](const IndexPath& p) { return sections_.contains(p); });
  if (matches) matches = ds->numberOfSectionsInTableView(*this) == numberOfSections();
  for (int s = 0; matches && s < numberOfSections(); ++s) {
    auto gone = std::count_if(doomed.begin(), doomed.end(), [&](const IndexPath& p) { return p.section == s; });
    matches = ds->numberOfRowsInSection(*this, s) == numberOfRows(s) - static_cast<int>(gone);
  }
  if (!matches) {
    debugLog("TableView: deleteRows disagrees with the data source; reloading the table");
    reloadData();
    return;
  }
  for (int s = 0; s < numberOfSections(); ++s) {
    auto& rows = sections_.all()[static_cast<std::size_t>(s)].items;
    std::vector<Row> kept;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto& row = rows[static_cast<std::size_t>(r)];
      if (!doomed.count({s, r})) {
        kept.push_back(std::move(row));
      } else if (row.cell && !row.cell->reuseIdentifier().empty()) {
        row.cell->setSelected(false);
        cells_.recycle(row.cell);
      }
    }
    rows = std::move(kept);
  }
  if (auto& selected = sections_.selected()) {
    if (doomed.count(*selected)) {
      selected.reset();
    } else {
      auto before = std::count_if(doomed.begin(), doomed.end(), [&](const IndexPath& p) {
        return p.section == selected->section && p.row < selected->row;
      });
      selected->row -= static_cast<int>(before);
    }
  }
  layoutContent();
}

bool TableView::simulateTapRow(IndexPath path) {
  if (!canReceiveTouches() || !allowsSelection_ || !sections_.contains(path)) return false;
  auto keep = weak_from_this().lock();
  std::optional<IndexPath> target = path;
  if (auto d = delegate()) target = d->willSelectRow(*this, path);
  if (!target || !sections_.contains(*target)) return false;
  if (auto selected = sections_.selected(); selected && *selected != *target) {
    IndexPath old = *selected;
    deselectRow(old);
    if (auto d = delegate()) d->didDeselectRow(*this, old);
  }
  selectRow(*target);
  if (auto d = delegate()) d->didSelectRow(*this, *target);
  return true;
}

bool TableView::simulateDeleteRow(IndexPath path) {
  if (!canReceiveTouches() || !sections_.contains(path)) return false;
  auto ds = dataSource();
  if (!ds || !ds->canEditRow(*this, path)) return false;
  auto d = delegate();
  if (d && d->editingStyleForRow(*this, path) != EditingStyle::remove) return false;
  ds->commitEditingStyle(*this, EditingStyle::remove, path);
  return true;
}

}  // namespace platform
