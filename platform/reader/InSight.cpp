#include "reader/InSight.h"

#include <cmath>
#include <memory>
#include <vector>

#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "reader/ScreenReader.h"
#include "views/ScrollView.h"
#include "views/TableView.h"

namespace platform::reader {

namespace {

// Points tried across each side of the part in sight.
constexpr int kGridSteps = 8;
// How many rows out of sight a search looks at, however long the list.
constexpr int kRowsLookedAt = 2000;

Point middleOf(const Rect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

bool reaches(Window& window, Point p, const View& target) {
  auto hit = window.hitTest(p);
  return hit && hit->isDescendantOf(target);
}

// A shown HUD or a popup layer takes the touch that lands on it.
bool takenByCover(const std::shared_ptr<View>& hit) {
  for (auto v = hit; v; v = v->superview()) {
    if (std::dynamic_pointer_cast<ProgressHUD>(v) || v->isPopupLayer()) return true;
  }
  return false;
}

// The innermost scrolling view above `view` that clips it.
std::shared_ptr<ScrollView> clippingScrollView(const View& view) {
  for (auto v = view.superview(); v; v = v->superview()) {
    auto scroll = std::dynamic_pointer_cast<ScrollView>(v);
    if (scroll && scroll->clipsToBounds()) return scroll;
  }
  return nullptr;
}

}  // namespace

Point reachablePoint(Window& window, const Match& match) {
  const View* target = match.element->view.get();
  if (target == nullptr) return match.point;
  auto hit = window.hitTest(match.point);
  if ((hit && hit->isDescendantOf(*target)) || takenByCover(hit)) return match.point;
  const Rect& part = match.inSight;
  if (part.isEmpty()) return match.point;
  std::vector<Point> reached;
  for (int i = 0; i < kGridSteps; ++i) {
    for (int j = 0; j < kGridSteps; ++j) {
      Point p{part.x() + part.width() * (i + 0.5) / kGridSteps, part.y() + part.height() * (j + 0.5) / kGridSteps};
      if (reaches(window, p, *target)) reached.push_back(p);
    }
  }
  if (reached.empty()) return match.point;
  // The middle of the points reached when a touch there reaches it too, else the
  // point reached nearest to that middle.
  double minX = reached.front().x, minY = reached.front().y, maxX = minX, maxY = minY;
  for (const auto& p : reached) {
    minX = std::fmin(minX, p.x);
    minY = std::fmin(minY, p.y);
    maxX = std::fmax(maxX, p.x);
    maxY = std::fmax(maxY, p.y);
  }
  const Point centre{(minX + maxX) / 2, (minY + maxY) / 2};
  if (reaches(window, centre, *target)) return centre;
  Point best = reached.front();
  for (const auto& p : reached) {
    if (std::hypot(p.x - centre.x, p.y - centre.y) < std::hypot(best.x - centre.x, best.y - centre.y)) best = p;
  }
  return best;
}

namespace {

// Which way a person scrolls to bring what lies out of sight into view.
enum class Way { down, up, beside };

std::string outOfSight(const Locator& where, Way way) {
  switch (way) {
    case Way::down:
      return where.describe() + " is out of sight; scroll down";
    case Way::up:
      return where.describe() + " is out of sight; scroll up";
    case Way::beside:
      return where.describe() + " is out of sight, beside what shows; bring it into view first";
  }
  return where.describe() + " is out of sight";
}

// The way to the named part of `match`, wholly out of sight in a scrolling view; none
// when no scrolling view clips it.
std::optional<Way> wayTo(const Match& match) {
  const View* view = match.element->view.get();
  if (view == nullptr) return std::nullopt;
  auto list = clippingScrollView(*view);
  if (!list) return std::nullopt;
  const Rect sight = visibleRect(*list);
  // Where the named part stands: the element's whole place when none of the element
  // shows; else (a row's text or link scrolled out while the row shows) the named
  // part's place, which for a text ends at the edge it went past.
  const Point at = match.element->rect.isEmpty() ? middleOf(view->convertToRoot(view->bounds())) : match.point;
  if (at.y >= sight.maxY()) return Way::down;
  if (at.y <= sight.y()) return Way::up;
  if (at.x >= sight.maxX() || at.x <= sight.x()) return Way::beside;
  return at.y > middleOf(sight).y ? Way::down : Way::up;
}

// Each row of a table on screen that has no cell and would read what `named` names, in
// order, with the way to it, until `visit` returns false; at most kRowsLookedAt rows
// are looked at in all.
void forEachRowOutOfSight(View& root, const Locator& named, const std::function<bool(Way)>& visit) {
  std::vector<std::shared_ptr<TableView>> tables;
  root.forEachVisibleDescendant([&](View& v, const Rect&) {
    if (auto* table = dynamic_cast<TableView*>(&v)) tables.push_back(std::static_pointer_cast<TableView>(table->shared_from_this()));
    return true;
  });
  int looked = 0;
  for (const auto& table : tables) {
    auto source = table->dataSource();
    if (!source) continue;
    const Rect shown = table->bounds();
    for (int section = 0; section < table->numberOfSections(); ++section) {
      for (int row = 0; row < table->numberOfRows(section) && looked < kRowsLookedAt; ++row) {
        const IndexPath path{section, row};
        if (table->cellForRow(path)) continue;  // on screen: read already
        ++looked;
        auto cell = source->cellForRow(*table, path);
        if (!cell) continue;
        const Rect place = table->rectForRow(path);
        cell->setFrame({0, 0, place.width(), place.height()});
        if (!find(readTree(*cell, Reach::outOfSightToo), named)) continue;
        if (!visit(place.y() >= shown.y() ? Way::down : Way::up)) return;
      }
    }
  }
}

// Rows are searched by their texts only, on the whole screen.
bool searchesRows(const Locator& where) { return where.by == Locator::By::text && !where.scope; }

}  // namespace

std::optional<std::string> outOfSightReason(const Match& match, const Locator& where) {
  auto way = wayTo(match);
  if (!way) return std::nullopt;
  return outOfSight(where, *way);
}

std::optional<std::string> scrollingBringsOut(const View& target, const View& over, Point at) {
  auto list = clippingScrollView(target);
  if (!list || over.isDescendantOf(*list)) return std::nullopt;
  const Rect sight = visibleRect(*list);
  const Point offset = list->contentOffset();
  if (at.y > middleOf(sight).y && offset.y < list->maximumOffset().y) return "scrolling down brings it out";
  if (at.y <= middleOf(sight).y && offset.y > list->minimumOffset().y) return "scrolling up brings it out";
  return std::nullopt;
}

std::optional<std::string> rowOutOfSightReason(View& root, const Locator& where) {
  if (!searchesRows(where)) return std::nullopt;
  Locator named = where;
  named.nth = 0;
  std::optional<std::string> reason;
  forEachRowOutOfSight(root, named, [&](Way way) {
    reason = outOfSight(where, way);
    return false;
  });
  return reason;
}

std::optional<std::string> nthOutOfSightReason(View& root, const Locator& where, std::size_t inSight,
                                               const std::function<bool(const Element&)>& accept) {
  if (where.nth <= inSight) return std::nullopt;
  Locator any = where;
  any.nth = 0;
  std::size_t below = 0;
  std::size_t above = 0;
  auto count = [&](Way way) {
    if (way == Way::down) ++below;
    if (way == Way::up) ++above;
    return true;
  };
  const auto whole = readScreen(Reach::outOfSightToo);
  for (const auto& m : findAll(whole, any, accept)) {
    if (!m.inSight.isEmpty()) continue;
    if (auto way = wayTo(m)) count(*way);
  }
  if (searchesRows(where)) forEachRowOutOfSight(root, any, count);
  const std::size_t wanted = where.nth - inSight;
  if (below + above < wanted) return std::nullopt;
  // The count goes on from those in sight down the list: scrolling down shows more
  // of them, unless only those above make up the count.
  const bool down = below >= wanted || (above < wanted && below > 0);
  return outOfSight(where, down ? Way::down : Way::up);
}

}  // namespace platform::reader
