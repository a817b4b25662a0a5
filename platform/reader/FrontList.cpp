/*
 * Finds the list a person would scroll and reads its scroll state. frontList walks the root's
 * visible descendants, keeping each list it meets (overwriting any kept before) and returning
 * false there. readList compares the vertical offset with the list's ends and reads both
 * pull-to-refresh decorations.
 */
#include "reader/FrontList.h"

#include "views/CollectionView.h"
#include "views/PullToRefresh.h"
#include "views/TableView.h"
#include "views/TextView.h"

namespace platform::reader {

namespace {

// Offsets within this of an end count as at it.
constexpr double kTolerance = 0.5;

// A text view is never a list. A table always is, a collection view only when laid out vertically,
// and any other scroll view when its content is taller than its frame (800 in a 600 frame) or it
// has a refresh header or footer.
bool isList(View& v) {
  auto* scroll = dynamic_cast<ScrollView*>(&v);
  if (scroll == nullptr || dynamic_cast<TextView*>(&v) != nullptr) return false;
  if (dynamic_cast<TableView*>(&v) != nullptr) return true;
  if (auto* grid = dynamic_cast<CollectionView*>(&v)) return grid->layout().scrollDirection == ScrollDirection::vertical;
  return scroll->contentSize().height > scroll->frame().height() || scroll->refreshHeader() || scroll->refreshFooter();
}

}  // namespace

std::shared_ptr<ScrollView> frontList(View& root) {
  std::shared_ptr<ScrollView> front;
  root.forEachVisibleDescendant([&](View& v, const Rect&) {
    if (!isList(v)) return true;
    front = std::static_pointer_cast<ScrollView>(v.shared_from_this());
    return false;
  });
  return front;
}

ListReading readList(const ScrollView& list) {
  ListReading r;
  double y = list.contentOffset().y;
  // With the minimum at 0, an offset of 0.3 still counts as at the top.
  r.moreAbove = y > list.minimumOffset().y + kTolerance;
  r.moreBelow = y < list.maximumOffset().y - kTolerance;
  r.headerRefreshing = list.refreshHeader() && list.refreshHeader()->isRefreshing();
  r.footerRefreshing = list.refreshFooter() && list.refreshFooter()->isRefreshing();
  return r;
}

}  // namespace platform::reader
