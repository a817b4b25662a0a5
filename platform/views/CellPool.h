#pragma once
// The reusable cells of a table or a collection view: the factory registered for each
// reuse identifier, and the cells that left the screen (scrolled off, or taken away by
// a reload or a deletion), pooled by their identifier until the data source asks for
// one again. A pooled cell stays in its view until detachFrom, so that a cell the data
// source takes straight back is not moved out and in again.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "views/View.h"

namespace platform {

template <class Cell>
class CellPool {
 public:
  using Factory = std::function<std::shared_ptr<Cell>()>;

  void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }
  // None when nothing (or an empty function) is registered for `identifier`.
  const Factory* factory(const std::string& identifier) const {
    auto it = factories_.find(identifier);
    return it != factories_.end() && it->second ? &it->second : nullptr;
  }

  // A cell without a reuse identifier is not kept.
  void recycle(const std::shared_ptr<Cell>& cell) {
    if (cell && !cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
  }
  // The pooled cell of `identifier` shown longest ago, unselected and prepared for
  // reuse; none when the pool of that identifier is empty.
  std::shared_ptr<Cell> takePooled(const std::string& identifier) {
    auto& pooled = pool_[identifier];
    if (pooled.empty()) return nullptr;
    auto cell = std::move(pooled.front());
    pooled.pop_front();
    cell->setSelected(false);
    cell->prepareForReuse();
    return cell;
  }

  // Takes the pooled cells that `owner` still shows off it.
  void detachFrom(const View& owner) {
    forEachPooled([&](Cell& cell) {
      if (cell.superview().get() == &owner) cell.removeFromSuperview();
    });
  }
  void deselectPooled() {
    forEachPooled([](Cell& cell) { cell.setSelected(false); });
  }

 private:
  template <class Visit>
  void forEachPooled(Visit visit) {
    for (auto& [identifier, cells] : pool_) {
      for (auto& cell : cells) visit(*cell);
    }
  }

  std::map<std::string, Factory> factories_;
  std::map<std::string, std::deque<std::shared_ptr<Cell>>> pool_;  // oldest first
};

}  // namespace platform
