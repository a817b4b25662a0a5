#pragma once
// What a person does to the app on screen: each action reads the key window as it is
// now, finds its target (Locator.h) and acts the way a finger would:
// - taps land at the middle of the target (of the matched text, for a row) through
//   the window's hit-testing, so whatever covers the target there (a shown HUD, a
//   popup's dimming layer) takes the tap instead, and nothing else happens;
// - bar items and tabs are not views: a tap lands at their place on the bar (the left
//   item at the bar's left end, right items from the right end inwards, tabs in equal
//   parts of the tab bar) and reaches the item when the bar is what is there;
// - typing replaces a field's or text view's text as typed (TextField::typeText), and
//   is refused when something covers the field's middle (the reason says what, in a
//   person's words) or it takes no typing.
// While an alert or an action sheet is open it is the only thing a person can press:
// every other action is refused.
// Each action throws ActionError, with the reason and the screen, when it cannot be
// done. None runs the run loop: the caller decides how time moves afterwards.

#include <memory>
#include <optional>
#include <string>

#include "reader/ActionError.h"
#include "reader/Locator.h"
#include "reader/ScreenReading.h"

namespace platform {
class NavigationController;
class ScrollView;
}

namespace platform::reader {

// Taps the first element the locator names (the HUD is never a target). Returns it.
Element tap(const Locator& where);
// Taps the window at a point (window coordinates); returns the view that took the touch.
std::shared_ptr<View> tapAt(Point windowPoint);
// Types into the first field or text view the locator names: a text or placeholder
// locator names it by its placeholder, the text it holds or its row's label
// (findField). Returns it.
Element type(const Locator& field, const std::string& text);
// Taps the first visible table row showing `text`.
Element selectRow(const std::string& text);
// Presses the button of that title on the open alert, else on the open action sheet.
void pressAlertButton(const std::string& title);
// Taps the top screen's bar item on that side: the first one, or the one showing `title`.
Element tapBarItem(BarSide side, const std::optional<std::string>& title = std::nullopt);
// Taps the tab of that title.
Element tapTab(const std::string& title);
// Swipes back across the screen on the innermost navigation stack on show; true when
// the back-swipe began (NavigationController::simulateBackSwipe).
bool swipeBack();
// The innermost navigation stack on show (the one a back-swipe would reach).
std::shared_ptr<NavigationController> navigationStackOnShow();
// Swipes the scroll view that holds the located element (or is it) to `toOffset`;
// true when it scrolled (ScrollView::simulateSwipe).
bool swipe(const Locator& inside, Point toOffset, bool decelerate);

// The screen's text now (ScreenText.h).
std::string screenText();
// Throws ActionError with `reason` and the screen.
[[noreturn]] void fail(const std::string& reason);

}  // namespace platform::reader
