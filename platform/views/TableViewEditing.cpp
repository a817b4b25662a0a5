// What a person does to a table's rows (selection, row actions, the index) and the
// app's own selection and deletion calls.
#include <algorithm>
#include <set>

#include "core/DebugLog.h"
#include "views/TableView.h"
#include "views/TextMeasure.h"

namespace platform {

namespace {

// Space on each side of the delete title.
constexpr double kDeleteButtonPadding = 15;

class DeleteConfirmationButton : public Button {
 public:
  DeleteConfirmationButton() : Button(ButtonType::custom) {}
  std::string className() const override { return "UITableViewCellDeleteConfirmationButton"; }
};

}  // namespace

// Both only change the stored selection: no delegate call, and the animated flag is ignored.
void TableView::selectRow(std::optional<IndexPath> path, bool) { sections_.select(path); }

void TableView::deselectRow(IndexPath path, bool) { sections_.deselect(path); }

void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
  // Recorded first, so a call that ends in a reload is still listed.
  deletions_.push_back({paths, animation});
  std::set<IndexPath> doomed(paths.begin(), paths.end());
  auto ds = dataSource();
  // To apply the deletion: the table must have loaded, a data source must be set, there must be no
  // duplicate paths, and every path must name a shown row. Then the section counts must agree, and
  // each section's new count must equal its old count less the rows deleted there. Example: with 5
  // rows and {0,1},{0,3} deleted, section 0 must now answer 3.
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
  hideRowActions();
  // Keeps the other rows in order. Each removed cell is deselected and pooled under its old path,
  // so didEndDisplayingCell sees where it was.
  for (int s = 0; s < numberOfSections(); ++s) {
    auto& rows = sections_.all()[static_cast<std::size_t>(s)].items;
    std::vector<Row> kept;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto& row = rows[static_cast<std::size_t>(r)];
      if (!doomed.count({s, r})) {
        kept.push_back(std::move(row));
      } else if (row.cell) {
        row.cell->setSelected(false);
        releaseCell(row.cell, {s, r});
      }
    }
    rows = std::move(kept);
  }
  // A deleted selection is dropped. Otherwise the selection moves up by the deleted rows above it
  // in its section: {0,4} with {0,1},{0,2} gone becomes {0,2}.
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
  // Restacks what is left and gives cells to rows that came on screen.
  layoutContent();
}

bool TableView::simulateTapRow(IndexPath path) {
  // While a delete button shows, a tap only hides it and selects nothing.
  if (actionsRow_) {
    hideRowActions();
    return false;
  }
  if (!canReceiveTouches() || !allowsSelection_ || !sections_.contains(path)) return false;
  // Holds the table alive while delegate callbacks run, even if one drops the app's last
  // reference.
  auto keep = weak_from_this().lock();
  std::optional<IndexPath> target = path;
  if (auto d = delegate()) target = d->willSelectRow(*this, path);
  // willSelectRow may redirect the tap; a target that is not a shown row cancels it.
  if (!target || !sections_.contains(*target)) return false;
  // Tapping the selected row again sends didSelectRow without didDeselectRow.
  if (auto selected = sections_.selected(); selected && *selected != *target) {
    IndexPath old = *selected;
    deselectRow(old);
    if (auto d = delegate()) d->didDeselectRow(*this, old);
  }
  selectRow(*target);
  if (auto d = delegate()) d->didSelectRow(*this, *target);
  return true;
}

bool TableView::simulateSwipeRowLeft(IndexPath path) {
  auto cell = cellForRow(path);
  if (!cell || !canReceiveTouches()) return false;
  auto keep = weak_from_this().lock();
  auto ds = dataSource();
  if (!ds || !ds->canEditRow(*this, path)) return false;
  auto d = delegate();
  // With no delegate the style counts as remove.
  if (d && d->editingStyleForRow(*this, path) != EditingStyle::remove) return false;
  // Hides any other row's button, so only one row shows actions.
  hideRowActions();
  std::string title = (d ? d->titleForDeleteConfirmationButton(*this, path) : std::nullopt).value_or(kDefaultDeleteTitle);
  auto button = std::make_shared<DeleteConfirmationButton>();
  button->setTitle(title);
  button->setBackgroundColor(Color::rgb(255, 59, 48));
  // Title width plus 15 points each side, flush with the cell's right edge at full row height.
  double width = TextMeasure::lineWidth(title, button->titleLabel()->font()) + 2 * kDeleteButtonPadding;
  Rect row = cell->bounds();
  button->setFrame({row.width() - width, 0, width, row.height()});
  // The button's action holds the table weakly, so the table and its button do not keep each other
  // alive.
  std::weak_ptr<View> weak = weak_from_this();
  button->addTarget(this, "commitDeletion", [weak, path](Control&) {
    if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->commitDeletion(path);
  });
  cell->addSubview(button);
  actionsRow_ = path;
  deleteButton_ = std::move(button);
  return true;
}

void TableView::hideRowActions() {
  if (deleteButton_) deleteButton_->removeFromSuperview();
  deleteButton_.reset();
  actionsRow_.reset();
}

void TableView::commitDeletion(IndexPath path) {
  // The button is gone before the data source changes its data and calls deleteRows.
  hideRowActions();
  if (auto ds = dataSource()) ds->commitEditingStyle(*this, EditingStyle::remove, path);
}

bool TableView::simulateDeleteRow(IndexPath path) {
  if (!simulateSwipeRowLeft(path)) return false;
  // Pressing the button runs commitDeletion for this row.
  return deleteConfirmationButton()->sendTouchUpInside();
}

bool TableView::handleTap(Point) {
  hideRowActions();
  return true;
}

bool TableView::simulateTapSectionIndex(int index) {
  auto titles = sectionIndexTitles();
  auto ds = dataSource();
  // Uses the titles of the last reload; an index outside them does nothing.
  if (!ds || !canReceiveTouches() || index < 0 || index >= static_cast<int>(titles.size())) return false;
  auto keep = weak_from_this().lock();
  int section = ds->sectionForSectionIndexTitle(*this, titles[static_cast<std::size_t>(index)], index);
  const Section* s = sections_.section(section);
  if (!s) {
    debugLog("TableView: an index title names a section the table does not have");
    return false;
  }
  hideRowActions();
  // Aims at the header when it has height. Otherwise it aims at the first row, or at the header's
  // frame when the section has no rows.
  double top = s->headerHeight > 0 || s->items.empty() ? s->headerFrame.y() : s->items.front().frame.y();
  // The inset is subtracted, then the offset is clamped to the scroll range. Example: top 600,
  // inset 64 gives 536, unless the content ends sooner.
  double y = std::clamp(top - contentInset().top, minimumOffset().y, maximumOffset().y);
  setContentOffset({contentOffset().x, y});
  return true;
}

}  // namespace platform
