#include "reader/FrontCover.h"

#include <algorithm>
#include <vector>

#include "controllers/NavigationBar.h"
#include "controllers/ProgressHUD.h"
#include "controllers/TabBar.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "media/MoviePlayerController.h"
#include "media/MoviePlayerView.h"
#include "reader/CoverName.h"
#include "reader/Covered.h"
#include "views/CollectionViewCell.h"
#include "views/Control.h"
#include "views/ImageView.h"
#include "views/TableViewCell.h"
#include "views/TextView.h"

namespace platform::reader {

namespace {

// The points a cover is tried at: the middles of a grid over the part of it on screen.
constexpr int kColumns = 8;
constexpr int kRows = 12;

bool isScreenView(const View& view) {
  auto screen = view.enclosingViewController();
  return screen && screen->isViewLoaded() && screen->view().get() == &view;
}

// The part of `view` on screen spans the window's width and holds its middle.
bool spansTheScreen(const Window& window, const View& view) {
  const Rect on = view.convertToRoot(view.bounds());
  const Rect screen = window.bounds();
  const Point middle{screen.x() + screen.width() / 2, screen.y() + screen.height() / 2};
  return on.x() <= screen.x() && on.maxX() >= screen.maxX() && on.contains(middle);
}

std::vector<Point> gridOver(const Window& window, const View& view) {
  const Rect on = view.convertToRoot(view.bounds());
  const Rect screen = window.bounds();
  const double top = std::max(on.y(), screen.y());
  const double bottom = std::min(on.maxY(), screen.maxY());
  std::vector<Point> points;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      points.push_back({screen.x() + screen.width() * (column + 0.5) / kColumns,
                        top + (bottom - top) * (row + 0.5) / kRows});
    }
  }
  return points;
}

// A text or a picture of its own.
bool showsItsOwn(const View& view) {
  if (auto text = view.visibleText(); text && !text->empty()) return true;
  const auto* image = dynamic_cast<const ImageView*>(&view);
  return image != nullptr && image->displayedImage().has_value();
}

// What a cover's content fills: a view inside it that is no control.
bool isContent(const View& hit, const View& cover) {
  return hit.isDescendantOf(cover) && dynamic_cast<const Control*>(&hit) == nullptr;
}

// A view inside the cover that shows nothing of its own where the touch lands: no
// control, text or picture (a picture viewer's page around its picture).
bool isBackdrop(const View& hit, const View& cover) { return isContent(hit, cover) && !showsItsOwn(hit); }

const MoviePlayerView* fullScreenPlayer(const View& view) {
  const auto* player = dynamic_cast<const MoviePlayerView*>(&view);
  if (player == nullptr || !player->player() || !player->player()->isFullscreen()) return nullptr;
  return player;
}

// Takes touches off a view while it lives, to see what lies under it.
class TouchesOff {
 public:
  explicit TouchesOff(View& view) : view_(view), was_(view.isUserInteractionEnabled()) {
    view_.setUserInteractionEnabled(false);
  }
  ~TouchesOff() { view_.setUserInteractionEnabled(was_); }
  TouchesOff(const TouchesOff&) = delete;
  TouchesOff& operator=(const TouchesOff&) = delete;

 private:
  View& view_;
  bool was_;
};

// Whether a touch at `p` would take something under `cover` if the cover were not there:
// something other than a view holding it.
bool hidesSomething(Window& window, View& cover, Point p) {
  TouchesOff off(cover);
  auto under = window.hitTest(p);
  return under && !cover.isDescendantOf(*under);
}

// Where a touch reaches `cover` outside its content, when it is a cover.
std::optional<Point> outsideOf(Window& window, View& cover) {
  if (isScreenView(cover) || !spansTheScreen(window, cover)) return std::nullopt;
  std::vector<Point> itself;
  std::vector<Point> backdrop;
  std::vector<Point> content;
  for (const Point& p : gridOver(window, cover)) {
    auto hit = window.hitTest(p);
    if (!hit) continue;
    if (hit.get() == &cover) {
      itself.push_back(p);
    } else if (isBackdrop(*hit, cover)) {
      backdrop.push_back(p);
    } else if (isContent(*hit, cover)) {
      content.push_back(p);
    }
  }
  const auto& places = !itself.empty() ? itself : !backdrop.empty() ? backdrop : content;
  // The full-screen player lies over the whole window even where nothing under it would take a touch.
  auto hidesAt = [&](Point p) { return hidesSomething(window, cover, p); };
  const bool hides = fullScreenPlayer(cover) != nullptr || std::any_of(places.begin(), places.end(), hidesAt);
  if (places.empty() || !hides) return std::nullopt;
  return places.front();
}

struct Found {
  View* view;
  Point point;
};

std::optional<Found> searchFrontToBack(Window& window, View& view) {
  if (view.isHidden() || view.alpha() < 0.01 || !view.isUserInteractionEnabled()) return std::nullopt;
  // The HUD comes and goes by itself: a person waits for it rather than touching it.
  if (dynamic_cast<ProgressHUD*>(&view) != nullptr) return std::nullopt;
  const auto subviews = view.subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto found = searchFrontToBack(window, **it)) return found;
  }
  if (&view == &window) return std::nullopt;
  auto point = outsideOf(window, view);
  if (!point) return std::nullopt;
  return Found{&view, *point};
}

// Nothing a person reads or presses: no control, text input, text or picture, and in
// no control, row, cell or bar.
bool showsNothing(const View& hit) {
  if (showsItsOwn(hit) || dynamic_cast<const TextView*>(&hit) != nullptr) return false;
  for (const View* v = &hit; v != nullptr; v = v->superview().get()) {
    if (dynamic_cast<const Control*>(v) || dynamic_cast<const TableViewCell*>(v) ||
        dynamic_cast<const CollectionViewCell*>(v) || dynamic_cast<const NavigationBar*>(v) ||
        dynamic_cast<const TabBar*>(v)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<FrontCover> frontCover(Window& window) {
  auto found = searchFrontToBack(window, window);
  if (!found) return std::nullopt;
  View& view = *found->view;
  FrontCover cover{view.shared_from_this(), found->point, "", ""};
  if (const auto* player = fullScreenPlayer(view)) {
    cover.name = "the full-screen player";
    cover.way = "`tap " + player->fullscreenButton()->currentTitle().value_or("") + "` leaves it";
  } else {
    cover.name = coverName(view, drawsItself(view));
    cover.way = "`tap outside` touches it";
  }
  cover.hides = drawnOpaquelyAt(window, view, found->point);
  return cover;
}

std::shared_ptr<View> frontCoverView(Window& window) {
  auto found = searchFrontToBack(window, window);
  return found ? found->view->shared_from_this() : nullptr;
}

std::optional<Point> besideKeyboard(Window& window) {
  const auto keyboard = window.keyboard().frame();
  if (!keyboard) return std::nullopt;
  const Rect screen = window.bounds();
  const double step = screen.height() / (2 * kRows);
  for (double y = keyboard->y() - step / 2; y > screen.y(); y -= step) {
    for (int column = 0; column < kColumns; ++column) {
      const Point p{screen.x() + screen.width() * (column + 0.5) / kColumns, y};
      auto hit = window.hitTest(p);
      if (hit && showsNothing(*hit)) return p;
    }
  }
  return std::nullopt;
}

}  // namespace platform::reader
