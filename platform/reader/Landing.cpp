/*
 * Works out where each touching action lands and what takes a touch there instead. Each landing
 * builder reads the screen as it is now, needing a shown key window. coverAt then tries, in turn,
 * the keyboard, the window's hit test, any HUD above the view hit, and the outermost view over the
 * target, with a way past taken from the front cover or from scrolling.
 */
#include "reader/Landing.h"

#include "controllers/Application.h"
#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "reader/CoverName.h"
#include "reader/Covered.h"
#include "reader/FrontCover.h"
#include "reader/FrontList.h"
#include "reader/InSight.h"
#include "reader/Pickers.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/ScrollView.h"

namespace platform::reader {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

Point middleOf(const Rect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

// A key window that is not visible counts as none, so every caller returns none.
std::shared_ptr<Window> shownKeyWindow() {
  auto window = Application::shared().keyWindow();
  return window && window->isVisible() ? window : nullptr;
}

std::optional<Landing> landingAt(const Rect& place, std::shared_ptr<View> target) {
  if (!target) return std::nullopt;
  return Landing{middleOf(place), std::move(target)};
}

}  // namespace

std::optional<Cover> coverAt(const Landing& landing) {
  auto window = shownKeyWindow();
  if (!window || !landing.target) return std::nullopt;
  const View& target = *landing.target;
  const Point seen{landing.point.x, landing.point.y + shownOffset(target)};
  if (auto keyboard = window->keyboard().frame(); keyboard && keyboard->contains(seen)) {
    return Cover{"the keyboard", false, "`tap outside` touches the screen above it"};
  }
  auto hit = window->hitTest(landing.point);
  // The touch reaches the target when the view hit is the target, lies in it, or holds it.
  if (!hit || hit->isDescendantOf(target) || target.isDescendantOf(*hit)) return std::nullopt;
  // Any HUD above the view hit takes the touch: in text mode it is a toast that passes; otherwise
  // the spinner, with no way past.
  for (auto v = hit; v; v = v->superview()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(v)) {
      // A label "Saved" gives `the toast "Saved"`; an empty label gives the bare name.
      const std::string text = hud->labelText().empty() ? "" : " " + quoted(hud->labelText());
      if (hud->mode() == HUDMode::text) return Cover{"the toast" + text, true, ""};
      return Cover{"the busy spinner" + text, false, ""};
    }
  }
  // The outermost view over the target that does not hold it, and whether a person
  // sees anything of it between there and the view hit.
  auto over = hit;
  bool drawn = drawsItself(*over);
  // Climbs until the parent holds the target, stopping at a popup layer so the layer is named.
  // `drawn` records whether any view climbed through draws itself.
  while (auto above = over->superview()) {
    if (target.isDescendantOf(*above) || over->isPopupLayer()) break;
    over = above;
    drawn = drawn || drawsItself(*over);
  }
  // A bare control with nothing drawn around it counts as reaching the target.
  if (!drawn && isBareControl(*hit) && !over->isPopupLayer()) return std::nullopt;
  auto front = frontCover(*window);
  std::string way;
  // The front cover's way applies only when the view hit lies in it; otherwise a scrolling hint,
  // else no way.
  if (front && liesIn(hit, *front->view)) {
    way = front->way;
  } else if (auto out = scrollingBringsOut(target, *over, landing.point)) {
    way = *out;
  }
  return Cover{coverName(*over, drawn), false, way};
}

std::optional<Landing> landingOn(const Match& match) {
  auto window = shownKeyWindow();
  if (!window || !match) return std::nullopt;
  const Element& e = *match.element;
  auto target = e.view ? e.view : e.bar;
  if (!target) return std::nullopt;
  // An element with a view gets a point where a touch reaches it; one with only a bar keeps its
  // match point.
  return Landing{e.view ? reachablePoint(*window, match) : match.point, target};
}

std::optional<Landing> barItemLanding(BarSide side) {
  // The first bar item on that side, in reading order.
  for (const auto& e : readScreen().elements) {
    if (e.kind == ElementKind::barItem && e.side == side) return landingAt(e.rect, e.bar);
  }
  return std::nullopt;
}

std::optional<Landing> tabLanding(const std::string& title) {
  auto reading = readScreen();
  // Only a tab whose text is in sight.
  return landingOn(findInSight(reading, Locator::withText(title), [](const Element& e) {
    return e.kind == ElementKind::tab;
  }));
}

std::optional<Landing> rowLanding(const std::string& text) {
  auto reading = readScreen();
  // A row is found whether or not it is in sight.
  auto match = find(reading, Locator::withText(text), [](const Element& e) { return e.kind == ElementKind::row; });
  if (!match) return std::nullopt;
  return Landing{match.point, match.element->view};
}

std::optional<Landing> listLanding() {
  auto window = shownKeyWindow();
  if (!window) return std::nullopt;
  auto list = frontList(*window);
  if (!list) return std::nullopt;
  return landingAt(visibleRect(*list), list);
}

std::optional<Landing> wheelLanding() {
  auto reading = readScreen();
  // The first open wheel wins.
  for (const Element* wheel : openWheels(reading)) return landingAt(wheel->rect, wheel->view);
  return std::nullopt;
}

std::optional<Landing> fieldLanding(const Locator& field) {
  auto reading = readScreen();
  auto match = findTypingTarget(reading, field);
  if (!match) return std::nullopt;
  return Landing{match.point, match.element->view};
}

}  // namespace platform::reader
