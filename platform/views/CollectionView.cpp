#include "views/CollectionView.h"

#include <set>

#include "core/DebugLog.h"
#include "core/RunLoop.h"

namespace platform {

CollectionView::CollectionView(Rect frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(std::move(layout)) {}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> d) {
  dataSource_ = std::move(d);
  if (hasSuperview()) scheduleFirstLoad();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
  delegate_ = d;
  ScrollView::setDelegate(std::move(d));
}

void CollectionView::didMoveToSuperview() {
  if (hasSuperview()) scheduleFirstLoad();
}

void CollectionView::scheduleFirstLoad() {
  if (loaded_ || firstLoadPosted_) return;
  firstLoadPosted_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<CollectionView>(weak.lock());
    if (self && !self->loaded_) self->reloadData();
  });
}

void CollectionView::registerCell(const std::string& identifier,
                                  std::function<std::shared_ptr<CollectionViewCell>()> factory) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  auto& pooled = pool_[identifier];
  if (!pooled.empty()) {
    auto cell = std::move(pooled.front());  // in the order they were shown
    pooled.pop_front();
    cell->setSelected(false);
    cell->prepareForReuse();
    return cell;
  }
  auto it = factories_.find(identifier);
  if (it == factories_.end() || !it->second) {
    debugLog("CollectionView: no cell registered for identifier " + identifier);
    return nullptr;
  }
  auto cell = it->second();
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
  return it != supplementaryFactories_.end() && it->second ? it->second() : nullptr;
}

void CollectionView::reloadData() {
  auto keep = weak_from_this().lock();
  loaded_ = true;
  for (auto& section : sections_) {
    for (auto& item : section.items) {
      if (item.cell && !item.cell->reuseIdentifier().empty()) pool_[item.cell->reuseIdentifier()].push_back(item.cell);
    }
  }
  sections_.clear();
  selected_.reset();
  auto ds = dataSource();
  auto d = delegate();
  int count = ds ? ds->numberOfSectionsInCollectionView(*this) : 0;
  for (int s = 0; s < std::max(0, count); ++s) {
    Section section;
    int items = std::max(0, ds->numberOfItemsInSection(*this, s));
    section.inset = (d ? d->insetForSection(*this, s) : std::nullopt).value_or(layout_.sectionInset);
    section.lineSpacing = (d ? d->minimumLineSpacingForSection(*this, s) : std::nullopt).value_or(layout_.minimumLineSpacing);
    section.interitemSpacing =
        (d ? d->minimumInteritemSpacingForSection(*this, s) : std::nullopt).value_or(layout_.minimumInteritemSpacing);
    section.headerSize =
        (d ? d->referenceSizeForHeaderInSection(*this, s) : std::nullopt).value_or(layout_.headerReferenceSize);
    section.footerSize =
        (d ? d->referenceSizeForFooterInSection(*this, s) : std::nullopt).value_or(layout_.footerReferenceSize);
    section.items.resize(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
      section.items[static_cast<std::size_t>(i)].size = (d ? d->sizeForItem(*this, {s, i}) : std::nullopt).value_or(layout_.itemSize);
    }
    sections_.push_back(std::move(section));
  }
  for (int s = 0; s < numberOfSections(); ++s) {
    auto& section = sections_[static_cast<std::size_t>(s)];
    bool vertical = layout_.scrollDirection == ScrollDirection::vertical;
    auto extent = [&](Size sz) { return vertical ? sz.height : sz.width; };
    if (extent(section.headerSize) > 0) section.header = ds->viewForSupplementaryElement(*this, SupplementaryKind::header, {s, 0});
    for (int i = 0; i < static_cast<int>(section.items.size()); ++i) {
      auto cell = ds->cellForItem(*this, {s, i});
      if (!cell) debugLog("CollectionView: the data source gave no cell; the item stays empty");
      section.items[static_cast<std::size_t>(i)].cell = cell;
    }
    if (extent(section.footerSize) > 0) section.footer = ds->viewForSupplementaryElement(*this, SupplementaryKind::footer, {s, 0});
  }
  for (auto& [id, cells] : pool_) {
    for (auto& cell : cells) {
      if (cell->superview().get() == this) cell->removeFromSuperview();
    }
  }
  layoutContent();
}

void CollectionView::invalidateLayout() {
  for (auto& section : sections_) {
    section.inset = layout_.sectionInset;
    section.lineSpacing = layout_.minimumLineSpacing;
    section.interitemSpacing = layout_.minimumInteritemSpacing;
    section.headerSize = layout_.headerReferenceSize;
    section.footerSize = layout_.footerReferenceSize;
    for (auto& item : section.items) item.size = layout_.itemSize;
  }
  layoutContent();
}

void CollectionView::layoutContent() {
  std::vector<FlowSection> input;
  for (const auto& section : sections_) {
    FlowSection f;
    for (const auto& item : section.items) f.itemSizes.push_back(item.size);
    f.inset = section.inset;
    f.lineSpacing = section.lineSpacing;
    f.interitemSpacing = section.interitemSpacing;
    f.headerSize = section.headerSize;
    f.footerSize = section.footerSize;
    input.push_back(std::move(f));
  }
  const EdgeInsets& inset = contentInset();
  Size viewSize{frame().width() - inset.left - inset.right, frame().height() - inset.top - inset.bottom};
  FlowLayoutResult result = computeFlowLayout(layout_.scrollDirection, viewSize, input);

  std::vector<std::shared_ptr<View>> order;
  auto place = [&](const std::shared_ptr<View>& v, const Rect& r) {
    if (!v) return;
    v->setFrame(r);
    v->layoutSubviews();
    order.push_back(v);
  };
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    auto& section = sections_[s];
    place(section.header, result.headerFrames[s]);
    for (std::size_t i = 0; i < section.items.size(); ++i) {
      section.items[i].frame = result.itemFrames[s][i];
      place(section.items[i].cell, section.items[i].frame);
    }
    place(section.footer, result.footerFrames[s]);
  }
  setContentSize(result.contentSize);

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

void CollectionView::layoutSubviews() {
  if (loaded_) layoutContent();
}

bool CollectionView::contains(IndexPath path) const {
  return path.section >= 0 && path.section < numberOfSections() && path.row >= 0 &&
         path.row < numberOfItems(path.section);
}

int CollectionView::numberOfItems(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].items.size());
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath path) const {
  if (!contains(path)) return nullptr;
  return sections_[static_cast<std::size_t>(path.section)].items[static_cast<std::size_t>(path.row)].cell;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  for (int s = 0; s < numberOfSections(); ++s) {
    const auto& items = sections_[static_cast<std::size_t>(s)].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].cell.get() == &cell) return IndexPath{s, static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

Rect CollectionView::frameForItem(IndexPath path) const {
  if (!contains(path)) return {};
  return sections_[static_cast<std::size_t>(path.section)].items[static_cast<std::size_t>(path.row)].frame;
}

std::shared_ptr<View> CollectionView::supplementaryView(SupplementaryKind kind, int section) const {
  if (section < 0 || section >= numberOfSections()) return nullptr;
  const auto& s = sections_[static_cast<std::size_t>(section)];
  return kind == SupplementaryKind::header ? s.header : s.footer;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> out;
  Rect visible = bounds();
  for (int s = 0; s < numberOfSections(); ++s) {
    for (int i = 0; i < numberOfItems(s); ++i) {
      if (frameForItem({s, i}).intersects(visible)) out.push_back({s, i});
    }
  }
  return out;
}

void CollectionView::selectItem(IndexPath path) {
  if (selected_) {
    if (auto old = cellForItem(*selected_)) old->setSelected(false);
    selected_.reset();
  }
  if (!contains(path)) return;
  selected_ = path;
  if (auto cell = cellForItem(path)) cell->setSelected(true);
}

void CollectionView::deselectItem(IndexPath path) {
  if (selected_ != path) return;
  if (auto cell = cellForItem(path)) cell->setSelected(false);
  selected_.reset();
}

bool CollectionView::simulateTapItem(IndexPath path) {
  if (!canReceiveTouches() || !allowsSelection_ || !contains(path)) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate(); d && !d->shouldSelectItem(*this, path)) return false;
  if (selected_ && *selected_ != path) {
    IndexPath old = *selected_;
    deselectItem(old);
    if (auto d = delegate()) d->didDeselectItem(*this, old);
  }
  selectItem(path);
  if (auto d = delegate()) d->didSelectItem(*this, path);
  return true;
}

}  // namespace platform
