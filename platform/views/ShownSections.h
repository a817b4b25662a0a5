#pragma once
// What a table or a collection view shows: its sections of items (rows or grid items)
// as answered at the last reload, addressed by index paths, and the one selected item.
//
// `Section` holds its items in a vector `items`; an item has a `frame` (every item has
// one) and a `cell` (a shared pointer: only items on screen have one, and not even
// those when the data source gave none). An index path outside the sections finds
// nothing: no section, no cell, an empty frame.

#include <cstddef>
#include <optional>
#include <vector>

#include "views/Geometry.h"
#include "views/IndexPath.h"

namespace platform {

template <class Section>
class ShownSections {
 public:
  using Item = typename decltype(Section::items)::value_type;
  using CellPointer = decltype(Item::cell);

  std::vector<Section>& all() { return sections_; }
  const std::vector<Section>& all() const { return sections_; }
  int count() const { return static_cast<int>(sections_.size()); }
  const Section* section(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &sections_[static_cast<std::size_t>(index)];
  }
  int itemCount(int section) const {
    const Section* s = this->section(section);
    return s ? static_cast<int>(s->items.size()) : 0;
  }
  bool contains(IndexPath path) const { return path.row >= 0 && path.row < itemCount(path.section); }

  CellPointer cellAt(IndexPath path) const {
    const Item* i = item(path);
    return i ? i->cell : nullptr;
  }
  Rect frameAt(IndexPath path) const {
    const Item* i = item(path);
    return i ? i->frame : Rect{};
  }
  template <class Cell>
  std::optional<IndexPath> indexPathOf(const Cell& cell) const {
    for (int s = 0; s < count(); ++s) {
      const auto& items = sections_[static_cast<std::size_t>(s)].items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].cell.get() == &cell) return IndexPath{s, static_cast<int>(i)};
      }
    }
    return std::nullopt;
  }
  // The items whose frame overlaps `visible`, in order.
  std::vector<IndexPath> pathsWithin(const Rect& visible) const {
    std::vector<IndexPath> out;
    for (int s = 0; s < count(); ++s) {
      for (int i = 0; i < itemCount(s); ++i) {
        if (frameAt({s, i}).intersects(visible)) out.push_back({s, i});
      }
    }
    return out;
  }

  // Gives cells to the items on screen and takes them from the others: each item
  // whose frame no longer overlaps `visible` hands its cell to `release(cell, path)`
  // (to pool it for reuse); then each item that overlaps it and has no cell gets one
  // from `make(path)`, selected when the item is. Returns the items that got a cell,
  // in order.
  template <class Make, class Release>
  std::vector<IndexPath> tile(const Rect& visible, Make make, Release release) {
    for (int s = 0; s < count(); ++s) {
      auto& items = sections_[static_cast<std::size_t>(s)].items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].cell || items[i].frame.intersects(visible)) continue;
        auto leaving = std::move(items[i].cell);
        items[i].cell = nullptr;
        release(leaving, IndexPath{s, static_cast<int>(i)});
      }
    }
    std::vector<IndexPath> made;
    for (int s = 0; s < count(); ++s) {
      for (int i = 0; i < itemCount(s); ++i) {
        auto& item = sections_[static_cast<std::size_t>(s)].items[static_cast<std::size_t>(i)];
        if (item.cell || !item.frame.intersects(visible)) continue;
        IndexPath path{s, i};
        item.cell = make(path);
        if (!item.cell) continue;
        item.cell->setSelected(selected_ == path);
        made.push_back(path);
      }
    }
    return made;
  }

  // Forgets every section and the selection, handing each shown cell to
  // `release(cell, path)` first (to pool it for reuse).
  template <class Release>
  void clear(Release release) {
    for (int s = 0; s < count(); ++s) {
      auto& items = sections_[static_cast<std::size_t>(s)].items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].cell) release(items[i].cell, IndexPath{s, static_cast<int>(i)});
      }
    }
    sections_.clear();
    selected_.reset();
  }

  // The selected item, also for the owner to move or forget when its items change.
  std::optional<IndexPath>& selected() { return selected_; }
  const std::optional<IndexPath>& selected() const { return selected_; }
  // Unselects the item selected before; selects `path` when it is shown.
  void select(std::optional<IndexPath> path) {
    if (selected_) {
      if (auto old = cellAt(*selected_)) old->setSelected(false);
      selected_.reset();
    }
    if (!path || !contains(*path)) return;
    selected_ = path;
    if (auto cell = cellAt(*path)) cell->setSelected(true);
  }
  // Only when `path` is the selected item.
  void deselect(IndexPath path) {
    if (selected_ != path) return;
    if (auto cell = cellAt(path)) cell->setSelected(false);
    selected_.reset();
  }

 private:
  const Item* item(IndexPath path) const {
    if (!contains(path)) return nullptr;
    return &sections_[static_cast<std::size_t>(path.section)].items[static_cast<std::size_t>(path.row)];
  }

  std::vector<Section> sections_;
  std::optional<IndexPath> selected_;
};

}  // namespace platform
