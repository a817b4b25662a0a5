/*
 * Implements the person's actions: each public one checks for a visible key window (keyWindow),
 * refuses while an alert or action sheet is open (requireNoAlert), reads the screen, and finds its
 * target through the Locator search. It then either touches the window through hit-testing (touch,
 * Press, deliverTap) or drives a scroll view, table or field directly. findTarget explains a
 * target that is not in sight by looking again with a wider reading (Reach::outOfSightToo) and,
 * for taps, at table rows not made yet. Every refusal goes through fail, which throws ActionError
 * with the screen's text, read again at that moment.
 */
#include "reader/Person.h"

#include <algorithm>

#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "reader/FrontList.h"
#include "reader/InSight.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/Press.h"
#include "views/ScrollView.h"
#include "views/TableView.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::reader {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// What stands over a control, in a person's words.
std::string coverOf(const std::shared_ptr<View>& hit) {
  // A null hit means no view took the touch at that point.
  if (!hit) return "nothing there takes a touch (hidden or not interactive)";
  // Walks from the view hit up through its superviews; the first HUD or popup layer met decides
  // the wording, and a text-mode HUD reads as a short message rather than busy work.
  for (auto v = hit; v; v = v->superview()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(v)) {
      return hud->mode() == HUDMode::text ? "a message covers the screen: wait about a second"
                                          : "the app is busy and covers the screen: wait for it";
    }
    if (v->isPopupLayer()) return "a popup covers it: close the popup first";
  }
  return "something else on screen covers it";
}

void touch(Window& window, const Element& e, Point p) {
  // Bar items and tabs are reached only when hit-testing shows the bar itself is at the point;
  // otherwise the tap is delivered to whatever covers it there.
  if (e.kind == ElementKind::barItem || e.kind == ElementKind::tab) {
    auto hit = window.hitTest(p);
    if (hit && e.bar && hit->isDescendantOf(*e.bar)) {
      if (e.barItem) e.barItem->tap();
      if (e.tabController) e.tabController->tapTab(e.tabIndex);
      return;
    }
  }
  window.deliverTap(p);
}

// For example a rect at x 10 with width 100 gives x 60.
Point middleOf(const Rect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

// The front-most list, when a finger on its middle would reach it.
std::shared_ptr<ScrollView> touchableList(const std::string& action) {
  // The key window check and the prompt check come before the list is looked up, so an open alert
  // is named rather than the list.
  auto window = keyWindow();
  requireNoAlert();
  auto list = frontList(*window);
  if (!list) fail("no list is on screen to " + action);
  // The middle of the part of the list in sight must hit the list or a view inside it, else
  // something covers the list.
  auto hit = window->hitTest(middleOf(visibleRect(*list)));
  if (!hit || !hit->isDescendantOf(*list)) fail("something on screen covers the list to " + action);
  return list;
}

// The element the locator names, for an action other than a tap.
Match findView(const ScreenReading& reading, const Locator& where, const std::string& action) {
  // Only elements that carry a view are accepted, since callers act on that view or its
  // superviews.
  auto match = find(reading, where, [](const Element& e) { return e.view != nullptr; });
  if (!match) fail("nothing on screen has " + where.describe() + " to " + action);
  return match;
}

using Accept = std::function<bool(const Element&)>;

// Why what the locator names is not in sight when the screen holds it out of sight:
// scrolled out of a view that is shown, or (`rowsToo`) in a row of a list not made yet.
std::optional<std::string> wholeOutOfSightReason(const Locator& where, const Accept& accept, bool rowsToo) {
  // A fresh reading that also holds what is scrolled out of sight, searched only after the normal
  // reading found nothing to tap.
  auto whole = readScreen(Reach::outOfSightToo);
  if (auto hidden = find(whole, where, accept)) {
    if (auto reason = outOfSightReason(hidden, where)) return reason;
  }
  auto window = Application::shared().keyWindow();
  // Rows not made yet are looked at only when the caller asks for them (`rowsToo`) and a key
  // window exists; otherwise no reason is given.
  if (!rowsToo || !window) return std::nullopt;
  return rowOutOfSightReason(*window, where);
}

// The first element the locator names (that `accept` takes) with the named part in
// sight, else the first one at all. Fails with `notFound` when none is on screen, and
// tells which way to scroll when the one named lies out of sight in a list: a touch
// there would reach nothing, or whatever else lies there.
Match findTarget(const ScreenReading& reading, const Locator& where, const Accept& accept,
                 const std::string& notFound, bool rowsToo = true) {
  // In-sight matches win first; only when there is none are the counting and out-of-sight cases
  // tried, in that order.
  if (auto match = findInSight(reading, where, accept)) return match;
  // With a count, the in-sight matches are counted with `nth` cleared: for `nth` 3 and two in
  // sight, the reason is an out-of-sight one when nthOutOfSightReason gives it, else "2 in sight
  // have ..., not 3".
  if (where.nth > 0) {
    Locator any = where;
    any.nth = 0;
    const auto count = findAllInSight(reading, any, accept).size();
    if (count > 0) {
      if (auto reason = nthOutOfSightReason(*keyWindow(), where, count, accept)) fail(*reason);
      fail(std::to_string(count) + " in sight " + (count == 1 ? "has " : "have ") + any.describe() + ", not " +
           std::to_string(where.nth));
    }
  }
  // A match anywhere in the reading with no out-of-sight reason is returned as it is; a touch then
  // goes to the point reachablePoint gives for it.
  if (auto hidden = find(reading, where, accept)) {
    if (auto reason = outOfSightReason(hidden, where)) fail(*reason);
    return hidden;
  }
  // Nothing in this reading matched at all, so the wider reading (and unmade rows) may still tell
  // which way to scroll before failing with `notFound`.
  if (auto reason = wholeOutOfSightReason(where, accept, rowsToo)) fail(*reason);
  fail(notFound);
}

// `rowsToo`: a row of the list that is not made yet may be what is named.
Element tapMatching(const Locator& where, const Accept& accept, const std::string& notFound, bool rowsToo = true) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = findTarget(reading, where, accept, notFound, rowsToo);
  // Copied so the returned element does not point into the local reading.
  Element tapped = *match.element;
  // reachablePoint picks where a touch on the match lands, which may be the part of a partly
  // scrolled-out target that is in sight.
  touch(*window, tapped, reachablePoint(*window, match));
  return tapped;
}

}  // namespace

std::string screenText() { return renderScreen(readScreen()); }

std::shared_ptr<Window> keyWindow() {
  auto window = Application::shared().keyWindow();
  // A key window that exists but is not visible fails the same way as none.
  if (!window || !window->isVisible()) fail("there is no key window on screen");
  return window;
}

void requireNoAlert() {
  if (auto prompt = openPrompt()) fail(prompt->name + " is open: " + prompt->way());
}

std::string OpenPrompt::way() const {
  std::string listed;
  // Joins the button titles with ", ": {取消, 确定} gives "取消, 确定".
  for (const auto& button : buttons) listed += (listed.empty() ? "" : ", ") + button;
  return "`alert BUTTON` presses one of its buttons (" + listed + ")";
}

std::optional<OpenPrompt> openPrompt() {
  auto& app = Application::shared();
  if (auto alert = app.visibleAlert()) {
    // An alert is named by its title, else its message, else just "the alert".
    const std::string& named = alert->title().empty() ? alert->message() : alert->title();
    return OpenPrompt{named.empty() ? "the alert" : "the alert " + quoted(named), alert->buttonTitles(), true};
  }
  // An action sheet is looked at only when no alert is visible.
  if (auto sheet = app.visibleActionSheet()) {
    return OpenPrompt{sheet->title().empty() ? "the action sheet" : "the action sheet " + quoted(sheet->title()),
                      sheet->buttonTitles(), false};
  }
  return std::nullopt;
}

void touchBesidePrompt() {
  auto prompt = openPrompt();
  if (!prompt) fail("no alert or action sheet is open to touch beside");
  if (prompt->isAlert) fail(prompt->name + " takes only its buttons: " + prompt->way());
  // openPrompt just found this sheet, so the sheet is open here.
  Application::shared().visibleActionSheet()->touchOutside();
}

// The screen text is rendered at the moment of failure, so it shows the state that made the action
// fail.
void fail(const std::string& reason) { throw ActionError(reason, screenText()); }

void failNotShown(const std::string& text, Millis waited) {
  const std::string late = quoted(text) + " did not show within " + std::to_string(waited) + " ms";
  // An empty accept takes any element, and unmade rows are looked at too.
  if (auto reason = wholeOutOfSightReason(Locator::withText(text), {}, true)) fail(late + ": " + *reason);
  fail(late);
}

Element tap(const Locator& where) {
  // A text locator gets a message naming the kinds of element a text can match; other locators get
  // a general one.
  if (where.by == Locator::By::text) {
    return tapMatching(where, {}, "no button, row, cell, label, bar item or tab on screen reads " + where.describe());
  }
  return tapMatching(where, {}, "nothing on screen has " + where.describe());
}

// No locator search and no covering check: the tap goes to whatever the window's hit-testing finds
// there.
std::shared_ptr<View> tapAt(Point windowPoint) {
  auto window = keyWindow();
  requireNoAlert();
  return window->deliverTap(windowPoint);
}

Element type(const Locator& field, const std::string& text) {
  auto window = keyWindow();
  requireNoAlert();
  // Text and placeholder locators are named by their quoted text plus scope; tag and test id
  // locators use describe.
  const bool byName = field.by == Locator::By::text || field.by == Locator::By::placeholder;
  const std::string within = field.scope ? " within " + field.scope->describe() : "";
  const std::string named = byName ? quoted(field.text) + within : field.describe();
  auto reading = readScreen();
  auto match = findTypingTarget(reading, field);
  if (!match) {
    fail(byName ? "no field or text view on screen has the placeholder, text or row label " + named
                : "no field or text view on screen has " + named);
  }
  Element target = *match.element;
  // The target's tap point must hit the target's view or a view inside it; coverOf then says in
  // plain words what stands over it.
  auto hit = window->hitTest(match.point);
  if (!hit || !hit->isDescendantOf(*target.view)) fail("the field " + named + " cannot be reached: " + coverOf(hit));
  bool typed = false;
  // A view that is neither a TextField nor a TextView leaves `typed` false and is refused as
  // taking no typing.
  if (auto* f = dynamic_cast<TextField*>(target.view.get())) typed = f->typeText(text);
  if (auto* v = dynamic_cast<TextView*>(target.view.get())) typed = v->typeText(text);
  if (!typed) fail("the field " + named + " takes no typing (disabled, not editable or refused)");
  return target;
}

Element selectRow(const std::string& text) {
  // Only rows are accepted, and rows not made yet are looked at for the out-of-sight reason.
  return tapMatching(
      Locator::withText(text), [](const Element& e) { return e.kind == ElementKind::row; },
      "no row on screen reads " + quoted(text));
}

void pressAlertButton(const std::string& title) {
  auto& app = Application::shared();
  auto prompt = openPrompt();
  if (!prompt) fail("no alert or action sheet is open to press " + quoted(title) + " on");
  const bool pressed = prompt->isAlert ? app.visibleAlert()->press(title) : app.visibleActionSheet()->press(title);
  if (!pressed) fail(prompt->name + " has no button " + quoted(title) + ": " + prompt->way());
}

Element tapBarItem(BarSide side, const std::optional<std::string>& title) {
  const char* sideName = side == BarSide::left ? "left" : "right";
  auto accept = [side](const Element& e) { return e.kind == ElementKind::barItem && e.side == side; };
  if (title) {
    // Unmade rows are not looked at (`rowsToo` false), because a bar item does not lie in a list.
    return tapMatching(Locator::withText(*title), accept,
                       std::string("no ") + sideName + " bar item on screen reads " + quoted(*title), false);
  }
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  // Without a title, the first bar item of that side in reading order is touched at the middle of
  // its rect, with no in-sight search.
  for (const auto& e : reading.elements) {
    if (!accept(e)) continue;
    touch(*window, e, {e.rect.x() + e.rect.width() / 2, e.rect.y() + e.rect.height() / 2});
    return e;
  }
  fail(std::string("the top screen has no ") + sideName + " bar item");
}

Element tapTab(const std::string& title) {
  return tapMatching(
      Locator::withText(title), [](const Element& e) { return e.kind == ElementKind::tab; },
      "no tab on screen reads " + quoted(title), false);
}

std::shared_ptr<NavigationController> navigationStackOnShow() {
  auto window = keyWindow();
  requireNoAlert();
  const auto& shown = window->shownControllers();
  // Searched from the end of the shown controllers, so the last-shown navigation controller wins.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(*it)) return nav;
  }
  fail("no navigation stack is on screen");
}

bool swipeBack() { return navigationStackOnShow()->simulateBackSwipe(); }

bool swipe(const Locator& inside, Point toOffset, bool decelerate) {
  // Called only for its check; the window itself is not needed here.
  keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = find(reading, inside, [](const Element& e) { return e.view != nullptr; });
  if (!match) fail("nothing on screen has " + inside.describe() + " to swipe");
  // Starts at the element's own view, so a scroll view that is itself located is swiped directly.
  for (auto v = match.element->view; v; v = v->superview()) {
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v)) return scroll->simulateSwipe(toOffset, decelerate);
  }
  fail(inside.describe() + " is not in a scroll view");
}

bool scrollList(ListDirection direction) {
  auto list = touchableList(direction == ListDirection::down ? "scroll down" : "scroll up");
  const EdgeInsets& inset = list->contentInset();
  // For example a height of 600 with insets 64 and 34 gives a page of 502; a negative result
  // becomes 0.
  double page = std::max(0.0, list->frame().height() - inset.top - inset.bottom);
  Point from = list->contentOffset();
  double y = direction == ListDirection::down ? from.y + page : from.y - page;
  // A flick: the finger lets go before the content reaches an end, so it pulls nothing.
  y = std::clamp(y, list->minimumOffset().y, list->maximumOffset().y);
  list->simulateSwipe({from.x, y}, true);
  // At an end the clamp leaves the offset where it was, so nothing moves and false is returned.
  return list->contentOffset() != from;
}

void pullList() {
  auto list = touchableList("pull");
  // With a minimum offset of 0 the swipe aims at -100, beyond the top by kPullDistance.
  list->simulateSwipe({list->contentOffset().x, list->minimumOffset().y - kPullDistance}, true);
}

void pullUpList() {
  auto list = touchableList("pull up");
  // Aims kPullDistance beyond the maximum offset, past the content's end.
  list->simulateSwipe({list->contentOffset().x, list->maximumOffset().y + kPullDistance}, true);
}

Element swipeRow(const std::string& text) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  // find rather than findInSight, so a row partly scrolled out is still found, and its match point
  // is hit-tested below.
  auto match = find(reading, Locator::withText(text), [](const Element& e) { return e.kind == ElementKind::row; });
  if (!match) fail("no row on screen reads " + quoted(text) + " to swipe");
  Element row = *match.element;
  auto hit = window->hitTest(match.point);
  if (!hit || !hit->isDescendantOf(*row.view)) fail("something on screen covers the row " + quoted(text));
  // The row's view must be a TableViewCell sitting directly in a TableView; anything else gives no
  // index path and is refused as having no actions.
  auto table = std::dynamic_pointer_cast<TableView>(row.view->superview());
  auto cell = std::dynamic_pointer_cast<TableViewCell>(row.view);
  auto path = table && cell ? table->indexPathForCell(*cell) : std::nullopt;
  if (!path || !table->simulateSwipeRowLeft(*path)) fail("the row " + quoted(text) + " has no actions to show");
  return row;
}

Element tapIndexTitle(const std::string& title) {
  // Index titles are not in list rows, so unmade rows are not looked at.
  return tapMatching(
      Locator::withText(title), [](const Element& e) { return e.kind == ElementKind::sectionIndex; },
      "no index title beside a table reads " + quoted(title), false);
}

Element hold(const Locator& where, const std::function<void(Millis)>& letTimePass, std::optional<Millis> duration) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = findTarget(
      reading, where, [](const Element& e) { return e.view != nullptr; },
      "nothing on screen has " + where.describe() + " to hold");
  Element held = *match.element;
  // The finger stays down at the reachable point while time passes, and is lifted only after the
  // wait.
  Press press(*window, reachablePoint(*window, match));
  // An explicit duration wins over the recognisers' longest minimum duration.
  auto wait = duration ? duration : press.longestWait();
  if (!wait) fail("nothing at " + where.describe() + " responds to a long press");
  letTimePass(*wait);
  press.lift();
  return held;
}

void pinch(const Locator& where, double factor) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  // findView does no in-sight check; the match point is used as it stands.
  auto match = findView(reading, where, "pinch");
  // The fingers land on the element: the zooming view under them first (a page inside a
  // pager of pictures), else one that holds the element.
  for (const auto& from : {window->hitTest(match.point), match.element->view}) {
    // From each start the superviews are walked; the first scroll view whose pinch succeeds ends
    // the search, and a null hit simply passes on to the element's view.
    for (auto v = from; v; v = v->superview()) {
      auto scroll = std::dynamic_pointer_cast<ScrollView>(v);
      if (scroll && scroll->simulatePinch(factor)) return;
    }
  }
  fail(where.describe() + " is not in a view that zooms");
}

Element doubleTap(const Locator& where) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = findView(reading, where, "double-tap");
  Element tapped = *match.element;
  // The double tap goes to the match point with no covering check here.
  window->deliverDoubleTap(match.point);
  return tapped;
}

}  // namespace platform::reader
