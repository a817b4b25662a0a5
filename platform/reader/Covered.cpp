/*
 * Marks each reading element hidden at all five probe points by the keyboard or by the front
 * cover, then adds the keyboard as an element. A point is hidden by the cover only when its hit
 * view lies in the cover and the chain up to it is opaque.
 */
#include "reader/Covered.h"

#include <algorithm>
#include <array>
#include <optional>

#include "controllers/Window.h"
#include "reader/CoverName.h"
#include "reader/FrontCover.h"

namespace platform::reader {

namespace {

// How far inside an element's corners it is looked at.
constexpr double kInset = 1;
// Below this a view lets what lies under it show.
constexpr double kOpaque = 0.99;

bool opaque(const View& view) {
  const auto& colour = view.backgroundColor();
  return colour && colour->alpha >= kOpaque;
}

// Its middle and a point inside each corner.
std::array<Point, 5> probesOf(const Rect& r) {
  // The inset is at most half a side: a rect 1 point wide gets left = x + 0.5 and right = maxX -
  // 0.5, so its probes all lie on its middle line.
  const double left = r.x() + std::min(kInset, r.width() / 2);
  const double right = r.maxX() - std::min(kInset, r.width() / 2);
  const double top = r.y() + std::min(kInset, r.height() / 2);
  const double bottom = r.maxY() - std::min(kInset, r.height() / 2);
  return {Point{r.x() + r.width() / 2, r.y() + r.height() / 2}, Point{left, top}, Point{right, top},
          Point{left, bottom}, Point{right, bottom}};
}

}  // namespace

double shownOffset(const View& view) {
  double offset = 0;
  // Only ty is summed: a view at ty -30 inside one at ty 10 shows 20 points up.
  for (const View* v = &view; v != nullptr; v = v->superview().get()) offset += v->transform().ty;
  return offset;
}

bool drawnOpaquelyAt(Window& window, const View& cover, Point p) {
  auto hit = window.hitTest(p);
  if (!liesIn(hit, cover)) return false;
  bool drawn = false;
  for (auto v = hit; v; v = v->superview()) {
    // One see-through view between the hit and the cover lets what is under show, whatever else on
    // the way is opaque.
    if (v->alpha() < kOpaque) return false;
    drawn = drawn || opaque(*v);
    if (v.get() == &cover) break;
  }
  return drawn;
}

void markCovered(Window& window, ScreenReading& reading) {
  const auto front = frontCoverView(window);
  const std::optional<Rect> keyboard = window.keyboard().frame();
  if (!front && !keyboard) return;
  for (auto& e : reading.elements) {
    if (e.kind == ElementKind::hud || e.kind == ElementKind::popup || e.rect.isEmpty()) continue;
    if (front && (liesIn(e.view, *front) || liesIn(e.bar, *front))) continue;
    const auto& shown = e.view ? e.view : e.bar;
    const double offset = shown ? shownOffset(*shown) : 0;
    auto hidden = [&](Point p) {
      // The keyboard is tested where the view shows, the probe moved by its offset; the cover is
      // tested at the frame's point.
      return (keyboard && keyboard->contains({p.x, p.y + offset})) ||
             (front && drawnOpaquelyAt(window, *front, p));
    };
    const auto probes = probesOf(e.rect);
    e.covered = std::all_of(probes.begin(), probes.end(), hidden);
  }
  if (keyboard) {
    Element board;
    board.kind = ElementKind::keyboard;
    board.rect = *keyboard;
    reading.elements.push_back(std::move(board));
  }
}

}  // namespace platform::reader
