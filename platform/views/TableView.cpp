#include "views/TableView.h"

#include <algorithm>
#include <set>

#include "core/DebugLog.h"
#include "core/RunLoop.h"

namespace platform {

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::plain ? 22 : 35),
      sectionFooterHeight_(style == TableViewStyle::plain ? 22 : 10) {}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> d) {
  dataSource_ = std::move(d);
  if (hasSuperview()) scheduleFirstLoad();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
  delegate_ = d;
  ScrollView::setDelegate(std::move(d));
}

void TableView::didMoveToSuperview() {
  if (superview()) scheduleFirstLoad();
}

void TableView::scheduleFirstLoad() {
  if (loaded_ || firstLoadPosted_) return;
  firstLoadPosted_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<TableView>(weak.lock());
    if (self && !self->loaded_) self->reloadData();
  });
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
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  auto& pooled = pool_[identifier];
  if (!pooled.empty()) {
    auto cell = std::move(pooled.front());  // in the order they were shown
    pooled.pop_front();
    cell->setSelected(false);
    cell->prepareForReuse();
    return cell;
  }
  auto it = factories_.find(identifier);
  return it != factories_.end() && it->second ? it->second() : nullptr;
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
  s.rows.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::optional<double> h = d ? d->heightForRow(*this, {index, r}) : std::nullopt;
    s.rows[static_cast<std::size_t>(r)].height = h.value_or(rowHeight_);
  }
  return s;
}

void TableView::recycleCells() {
  for (auto& section : sections_) {
    for (auto& row : section.rows) {
      if (row.cell && !row.cell->reuseIdentifier().empty()) pool_[row.cell->reuseIdentifier()].push_back(row.cell);
    }
  }
}

void TableView::reloadData() {
  auto keep = weak_from_this().lock();
  loaded_ = true;
  recycleCells();
  sections_.clear();
  selected_.reset();
  if (auto ds = dataSource()) {
    int count = ds->numberOfSectionsInTableView(*this);
    if (count < 0) {
      debugLog("TableView: a negative section count counts as 0");
      count = 0;
    }
    for (int s = 0; s < count; ++s) sections_.push_back(loadSection(*ds, s));
    for (int s = 0; s < count; ++s) {
      auto& rows = sections_[static_cast<std::size_t>(s)].rows;
      for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto cell = ds->cellForRow(*this, {s, r});
        if (!cell) debugLog("TableView: the data source gave no cell; the row stays empty");
        rows[static_cast<std::size_t>(r)].cell = cell;
      }
    }
  }
  for (auto& [id, cells] : pool_) {
    for (auto& cell : cells) {
      if (cell->superview().get() == this) cell->removeFromSuperview();
      cell->setSelected(false);
    }
  }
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
  for (auto& section : sections_) {
    section.headerFrame = place(section.header, section.headerHeight);
    y += section.headerHeight;
    for (auto& row : section.rows) {
      row.frame = place(row.cell, row.height);
      y += row.height;
    }
    section.footerFrame = place(section.footer, section.footerHeight);
    y += section.footerHeight;
  }
  if (tableFooterView_) y += place(tableFooterView_, tableFooterView_->frame().height()).height();
  setContentSize({width, y});

  std::set<View*> wanted;
  for (const auto& v : order) wanted.insert(v.get());
  for (const auto& v : shown_) {
    if (!wanted.count(v.get()) && v->superview().get() == this) v->removeFromSuperview();
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i >= subviews().size() || subviews()[i] != order[i]) insertSubview(order[i], i);
  }
  shown_ = std::move(order);
}

void TableView::layoutSubviews() {
  if (loaded_ || tableHeaderView_ || tableFooterView_) layoutContent();
}

bool TableView::contains(IndexPath path) const {
  return path.section >= 0 && path.section < numberOfSections() && path.row >= 0 &&
         path.row < numberOfRows(path.section);
}

int TableView::numberOfRows(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) const {
  if (!contains(path)) return nullptr;
  return sections_[static_cast<std::size_t>(path.section)].rows[static_cast<std::size_t>(path.row)].cell;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (int s = 0; s < numberOfSections(); ++s) {
    const auto& rows = sections_[static_cast<std::size_t>(s)].rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].cell.get() == &cell) return IndexPath{s, static_cast<int>(r)};
    }
  }
  return std::nullopt;
}

Rect TableView::rectForRow(IndexPath path) const {
  if (!contains(path)) return {};
  return sections_[static_cast<std::size_t>(path.section)].rows[static_cast<std::size_t>(path.row)].frame;
}

Rect TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return sections_[static_cast<std::size_t>(section)].headerFrame;
}

Rect TableView::rectForFooterInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return sections_[static_cast<std::size_t>(section)].footerFrame;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return nullptr;
  return sections_[static_cast<std::size_t>(section)].header;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return nullptr;
  return sections_[static_cast<std::size_t>(section)].footer;
}

std::optional<std::string> TableView::headerTitle(int section) const {
  if (section < 0 || section >= numberOfSections()) return std::nullopt;
  return sections_[static_cast<std::size_t>(section)].headerTitle;
}

std::optional<std::string> TableView::footerTitle(int section) const {
  if (section < 0 || section >= numberOfSections()) return std::nullopt;
  return sections_[static_cast<std::size_t>(section)].footerTitle;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> out;
  Rect visible = bounds();
  for (int s = 0; s < numberOfSections(); ++s) {
    for (int r = 0; r < numberOfRows(s); ++r) {
      if (rectForRow({s, r}).intersects(visible)) out.push_back({s, r});
    }
  }
  return out;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  for (const auto& path : indexPathsForVisibleRows()) {
    if (auto cell = cellForRow(path)) out.push_back(cell);
  }
  return out;
}

void TableView::selectRow(std::optional<IndexPath> path, bool) {
  if (selected_) {
    if (auto old = cellForRow(*selected_)) old->setSelected(false);
    selected_.reset();
  }
  if (!path || !contains(*path)) return;
  selected_ = path;
  if (auto cell = cellForRow(*path)) cell->setSelected(true);
}

void TableView::deselectRow(IndexPath path, bool) {
  if (selected_ != path) return;
  if (auto cell = cellForRow(path)) cell->setSelected(false);
  selected_.reset();
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
  deletions_.push_back({paths, animation});
  std::set<IndexPath> doomed(paths.begin(), paths.end());
  auto ds = dataSource();
  bool matches = loaded_ && ds && doomed.size() == paths.size() &&
                 std::all_of(doomed.begin(), doomed.end(), [&](const IndexPath& p) { return contains(p); });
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
    auto& rows = sections_[static_cast<std::size_t>(s)].rows;
    std::vector<Row> kept;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto& row = rows[static_cast<std::size_t>(r)];
      if (!doomed.count({s, r})) {
        kept.push_back(std::move(row));
      } else if (row.cell && !row.cell->reuseIdentifier().empty()) {
        row.cell->setSelected(false);
        pool_[row.cell->reuseIdentifier()].push_back(row.cell);
      }
    }
    rows = std::move(kept);
  }
  if (selected_) {
    if (doomed.count(*selected_)) {
      selected_.reset();
    } else {
      auto before = std::count_if(doomed.begin(), doomed.end(), [&](const IndexPath& p) {
        return p.section == selected_->section && p.row < selected_->row;
      });
      selected_->row -= static_cast<int>(before);
    }
  }
  layoutContent();
}

bool TableView::simulateTapRow(IndexPath path) {
  if (!canReceiveTouches() || !allowsSelection_ || !contains(path)) return false;
  auto keep = weak_from_this().lock();
  std::optional<IndexPath> target = path;
  if (auto d = delegate()) target = d->willSelectRow(*this, path);
  if (!target || !contains(*target)) return false;
  if (selected_ && *selected_ != *target) {
    IndexPath old = *selected_;
    deselectRow(old);
    if (auto d = delegate()) d->didDeselectRow(*this, old);
  }
  selectRow(*target);
  if (auto d = delegate()) d->didSelectRow(*this, *target);
  return true;
}

bool TableView::simulateDeleteRow(IndexPath path) {
  if (!canReceiveTouches() || !contains(path)) return false;
  auto ds = dataSource();
  if (!ds || !ds->canEditRow(*this, path)) return false;
  auto d = delegate();
  if (d && d->editingStyleForRow(*this, path) != EditingStyle::remove) return false;
  ds->commitEditingStyle(*this, EditingStyle::remove, path);
  return true;
}

}  // namespace platform
