/*
 * reloadData rebuilds the section list from the data source's counts and the delegate's sizes,
 * falling back to the flow layout's values. It then fetches headers and footers and calls
 * layoutContent. layoutContent has computeFlowLayout frame every item, then showVisibleCells asks
 * for cells of the items on screen and pools the rest through the CellPool. Finally it hands all
 * placed views, in order, to ContentViews. Offset changes and layoutSubviews repeat that layout
 * only once the first load is done. Selection lives in ShownSections and is kept or dropped by it.
 */
#include "views/CollectionView.h"

#include <algorithm>

#include "core/DebugLog.h"

namespace platform {

CollectionView::CollectionView(Rect frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(std::move(layout)) {}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> d) {
  dataSource_ = std::move(d);
  // Outside a superview nothing is scheduled; didMoveToSuperview schedules the load when the view
  // joins one.
  if (hasSuperview()) firstLoad_.schedule(*this);
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
  delegate_ = d;
  // The delegate is kept twice: here, typed for the collection callbacks, and in the scroll view
  // for scroll callbacks.
  ScrollView::setDelegate(std::move(d));
}

void CollectionView::didMoveToSuperview() {
  if (hasSuperview()) firstLoad_.schedule(*this);
}

void CollectionView::registerCell(const std::string& identifier,
                                  std::function<std::shared_ptr<CollectionViewCell>()> factory) {
  cells_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  // A pooled cell comes first, and the factory is used only when the pool of that identifier is
  // empty.
  if (auto cell = cells_.takePooled(identifier)) return cell;
  auto factory = cells_.factory(identifier);
  if (!factory) {
    debugLog("CollectionView: no cell registered for identifier " + identifier);
    return nullptr;
  }
  auto cell = (*factory)();
  // New cells get the identifier so that recycle, which drops cells without one, pools them later.
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

void CollectionView::registerSupplementaryView(SupplementaryKind kind, const std::string& identifier,
                                               std::function<std::shared_ptr<View>()> factory) {
  supplementaryFactories_[{kind, identifier}] = std::move(factory);
}

std::shared_ptr<View> CollectionView::dequeueReusableSupplementaryView(SupplementaryKind kind,
                                                                       const std::string& identifier, IndexPath) {
  auto it = supplementaryFactories_.find({kind, identifier});
  // Supplementary views are not pooled: each call runs the factory again, and an empty factory
  // gives none.
  return it != supplementaryFactories_.end() && it->second ? it->second() : nullptr;
}

void CollectionView::reloadData() {
  // Holds a strong reference until the call returns, so the view outlives a callback that drops
  // the app's last reference to it.
  auto keep = weak_from_this().lock();
  // hasLoaded is true from here on, so later offset and layout changes redo the layout.
  firstLoad_.markDone();
  // Every cell still held goes to the pool before the sections are rebuilt.
  sections_.clear([this](const auto& cell, IndexPath) { cells_.recycle(cell); });
  auto ds = dataSource();
  auto d = delegate();
  // No data source means no sections; negative section and item counts are treated as 0.
  int count = ds ? ds->numberOfSectionsInCollectionView(*this) : 0;
  for (int s = 0; s < std::max(0, count); ++s) {
    Section section;
    FlowSection& flow = section.flow;
    int items = std::max(0, ds->numberOfItemsInSection(*this, s));
    // Each section value is the delegate's answer when it gives one, else the flow layout's.
    flow.inset = (d ? d->insetForSection(*this, s) : std::nullopt).value_or(layout_.sectionInset);
    flow.lineSpacing = (d ? d->minimumLineSpacingForSection(*this, s) : std::nullopt).value_or(layout_.minimumLineSpacing);
    flow.interitemSpacing =
        (d ? d->minimumInteritemSpacingForSection(*this, s) : std::nullopt).value_or(layout_.minimumInteritemSpacing);
    flow.headerSize = (d ? d->referenceSizeForHeaderInSection(*this, s) : std::nullopt).value_or(layout_.headerReferenceSize);
    flow.footerSize = (d ? d->referenceSizeForFooterInSection(*this, s) : std::nullopt).value_or(layout_.footerReferenceSize);
    section.items.resize(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
      flow.itemSizes.push_back((d ? d->sizeForItem(*this, {s, i}) : std::nullopt).value_or(layout_.itemSize));
    }
    sections_.all().push_back(std::move(section));
  }
  // The data source is present here, since a section exists only when it answered. A header or
  // footer is asked for only when its size along the scroll direction is above 0: a vertical
  // layout with a header size of {320, 0} gets no header.
  for (int s = 0; s < numberOfSections(); ++s) {
    auto& section = sections_.all()[static_cast<std::size_t>(s)];
    bool vertical = layout_.scrollDirection == ScrollDirection::vertical;
    auto extent = [&](Size sz) { return vertical ? sz.height : sz.width; };
    if (extent(section.flow.headerSize) > 0) {
      section.header = ds->viewForSupplementaryElement(*this, SupplementaryKind::header, {s, 0});
    }
    if (extent(section.flow.footerSize) > 0) {
      section.footer = ds->viewForSupplementaryElement(*this, SupplementaryKind::footer, {s, 0});
    }
  }
  layoutContent();
}

void CollectionView::invalidateLayout() {
  for (auto& section : sections_.all()) {
    // Resets every section to the layout's values without asking the delegate again, so per-item
    // sizes from sizeForItem are lost. Item counts stay as they are.
    section.flow = {.itemSizes = std::vector<Size>(section.items.size(), layout_.itemSize),
                    .inset = layout_.sectionInset,
                    .lineSpacing = layout_.minimumLineSpacing,
                    .interitemSpacing = layout_.minimumInteritemSpacing,
                    .headerSize = layout_.headerReferenceSize,
                    .footerSize = layout_.footerReferenceSize};
  }
  layoutContent();
}

void CollectionView::layoutContent() {
  std::vector<FlowSection> input;
  for (const auto& section : sections_.all()) input.push_back(section.flow);
  const EdgeInsets& inset = contentInset();
  // Example: a 320×480 frame with insets left 10, right 10, top 20 and bottom 0 lays out in
  // 300×460.
  Size viewSize{frame().width() - inset.left - inset.right, frame().height() - inset.top - inset.bottom};
  FlowLayoutResult result = computeFlowLayout(layout_.scrollDirection, viewSize, input);
  for (std::size_t s = 0; s < sections_.all().size(); ++s) {
    auto& section = sections_.all()[s];
    section.headerFrame = result.headerFrames[s];
    section.footerFrame = result.footerFrames[s];
    // Frames are stored for every item, on screen or not, so frameForItem answers for items
    // without cells.
    for (std::size_t i = 0; i < section.items.size(); ++i) section.items[i].frame = result.itemFrames[s][i];
  }
  setContentSize(result.contentSize);
  showVisibleCells();
}

void CollectionView::showVisibleCells() {
  auto keep = weak_from_this().lock();
  auto ds = dataSource();
  sections_.tile(
      bounds(),
      [&](IndexPath path) -> std::shared_ptr<CollectionViewCell> {
        if (!ds) return nullptr;
        auto cell = ds->cellForItem(*this, path);
        if (!cell) debugLog("CollectionView: the data source gave no cell; the item stays empty");
        return cell;
      },
      [this](const auto& cell, IndexPath) { cells_.recycle(cell); });
  // Detaching runs after tiling, so a cell that was pooled and handed straight back out in this
  // pass stays in the view.
  cells_.detachFrom(*this);

  std::vector<std::shared_ptr<View>> order;
  auto place = [&](const std::shared_ptr<View>& v, const Rect& r) {
    if (!v) return;
    v->setFrame(r);
    v->layoutSubviews();
    // Nulls are skipped, so items without cells and missing headers or footers leave no entry. The
    // order runs header, items, footer, section by section.
    order.push_back(v);
  };
  for (auto& section : sections_.all()) {
    place(section.header, section.headerFrame);
    for (auto& item : section.items) place(item.cell, item.frame);
    place(section.footer, section.footerFrame);
  }
  content_.show(*this, std::move(order));
}

void CollectionView::contentOffsetDidChange() {
  // Before the first load, scrolling shows nothing new.
  if (hasLoaded()) showVisibleCells();
}

void CollectionView::layoutSubviews() {
  if (hasLoaded()) layoutContent();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath path) const { return sections_.cellAt(path); }

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  return sections_.indexPathOf(cell);
}

Rect CollectionView::frameForItem(IndexPath path) const { return sections_.frameAt(path); }

std::shared_ptr<View> CollectionView::supplementaryView(SupplementaryKind kind, int section) const {
  const Section* s = sections_.section(section);
  if (!s) return nullptr;
  return kind == SupplementaryKind::header ? s->header : s->footer;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const { return sections_.pathsWithin(bounds()); }

void CollectionView::selectItem(IndexPath path) { sections_.select(path); }

void CollectionView::deselectItem(IndexPath path) { sections_.deselect(path); }

bool CollectionView::simulateTapItem(IndexPath path) {
  // Returns false without calling the delegate when touches are off, selection is off or the path
  // is not shown.
  if (!canReceiveTouches() || !allowsSelection_ || !sections_.contains(path)) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate(); d && !d->shouldSelectItem(*this, path)) return false;
  // Tapping the item already selected keeps it selected and calls didSelectItem again, with no
  // deselect.
  if (auto selected = sections_.selected(); selected && *selected != path) {
    IndexPath old = *selected;
    deselectItem(old);
    // The delegate is fetched again after each callback, since it is held weakly and may be gone.
    if (auto d = delegate()) d->didDeselectItem(*this, old);
  }
  selectItem(path);
  if (auto d = delegate()) d->didSelectItem(*this, path);
  return true;
}

}  // namespace platform
