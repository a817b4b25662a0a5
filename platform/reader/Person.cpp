#include "reader/Person.h"

#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/ScrollView.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::reader {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::shared_ptr<Window> keyWindow() {
  auto window = Application::shared().keyWindow();
  if (!window || !window->isVisible()) fail("there is no key window on screen");
  return window;
}

// An open alert or sheet is modal: nothing else can be touched.
void requireNoAlert() {
  if (auto alert = Application::shared().visibleAlert()) {
    fail("the alert " + quoted(alert->title()) + " is open; press one of its buttons first");
  }
  if (auto sheet = Application::shared().visibleActionSheet()) {
    fail("the action sheet " + quoted(sheet->title()) + " is open; press one of its buttons first");
  }
}

// What stands over a control, in a person's words.
std::string coverOf(const std::shared_ptr<View>& hit) {
  if (!hit) return "nothing there takes a touch (hidden or not interactive)";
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

Element tapMatching(const Locator& where, const std::function<bool(const Element&)>& accept,
                    const std::string& notFound) {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = find(reading, where, accept);
  if (!match) fail(notFound);
  Element tapped = *match.element;
  touch(*window, tapped, match.point);
  return tapped;
}

}  // namespace

std::string screenText() { return renderScreen(readScreen()); }

void fail(const std::string& reason) { throw ActionError(reason, screenText()); }

Element tap(const Locator& where) {
  if (where.by == Locator::By::text) {
    return tapMatching(where, {}, "no button, row, cell, label, bar item or tab on screen reads " + where.describe());
  }
  return tapMatching(where, {}, "nothing on screen has " + where.describe());
}

std::shared_ptr<View> tapAt(Point windowPoint) {
  auto window = keyWindow();
  requireNoAlert();
  return window->deliverTap(windowPoint);
}

Element type(const Locator& field, const std::string& text) {
  auto window = keyWindow();
  requireNoAlert();
  const bool byName = field.by == Locator::By::text || field.by == Locator::By::placeholder;
  const std::string named = byName ? quoted(field.text) : field.describe();
  auto reading = readScreen();
  auto match = byName ? findField(reading, field.text) : find(reading, field, [](const Element& e) {
    return e.kind == ElementKind::field || e.kind == ElementKind::textView;
  });
  if (!match) {
    fail(byName ? "no field or text view on screen has the placeholder, text or row label " + named
                : "no field or text view on screen has " + named);
  }
  Element target = *match.element;
  auto hit = window->hitTest(match.point);
  if (!hit || !hit->isDescendantOf(*target.view)) fail("the field " + named + " cannot be reached: " + coverOf(hit));
  bool typed = false;
  if (auto* f = dynamic_cast<TextField*>(target.view.get())) typed = f->typeText(text);
  if (auto* v = dynamic_cast<TextView*>(target.view.get())) typed = v->typeText(text);
  if (!typed) fail("the field " + named + " takes no typing (disabled, not editable or refused)");
  return target;
}

Element selectRow(const std::string& text) {
  return tapMatching(
      Locator::withText(text), [](const Element& e) { return e.kind == ElementKind::row; },
      "no row on screen reads " + quoted(text));
}

void pressAlertButton(const std::string& title) {
  auto& app = Application::shared();
  if (auto alert = app.visibleAlert()) {
    if (!alert->press(title)) fail("the alert " + quoted(alert->title()) + " has no button " + quoted(title));
    return;
  }
  if (auto sheet = app.visibleActionSheet()) {
    if (!sheet->press(title)) fail("the action sheet " + quoted(sheet->title()) + " has no button " + quoted(title));
    return;
  }
  fail("no alert or action sheet is open to press " + quoted(title) + " on");
}

Element tapBarItem(BarSide side, const std::optional<std::string>& title) {
  const char* sideName = side == BarSide::left ? "left" : "right";
  auto accept = [side](const Element& e) { return e.kind == ElementKind::barItem && e.side == side; };
  if (title) {
    return tapMatching(Locator::withText(*title), accept,
                       std::string("no ") + sideName + " bar item on screen reads " + quoted(*title));
  }
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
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
      "no tab on screen reads " + quoted(title));
}

std::shared_ptr<NavigationController> navigationStackOnShow() {
  auto window = keyWindow();
  requireNoAlert();
  const auto& shown = window->shownControllers();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(*it)) return nav;
  }
  fail("no navigation stack is on screen");
}

bool swipeBack() { return navigationStackOnShow()->simulateBackSwipe(); }

bool swipe(const Locator& inside, Point toOffset, bool decelerate) {
  keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto match = find(reading, inside, [](const Element& e) { return e.view != nullptr; });
  if (!match) fail("nothing on screen has " + inside.describe() + " to swipe");
  for (auto v = match.element->view; v; v = v->superview()) {
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v)) return scroll->simulateSwipe(toOffset, decelerate);
  }
  fail(inside.describe() + " is not in a scroll view");
}

}  // namespace platform::reader
