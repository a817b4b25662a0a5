#pragma once
// What a person does to the app on screen: each action reads the key window as it is
// now, finds its target (Locator.h) and acts the way a finger would:
// - taps land at the middle of the target (of the matched text, for a row) through
//   the window's hit-testing, so whatever covers the target there (a shown HUD, a
//   popup's dimming layer) takes the tap instead, and nothing else happens;
// - a target partly scrolled out of its list is tapped (and held) in the middle of the
//   part in sight that a touch reaches (InSight.h); one wholly out of sight is refused
//   with the way to scroll to it ("... is out of sight; scroll down"), and so is the
//   Nth of several (`nth`) when fewer are in sight and more lie out of sight;
// - bar items and tabs are not views: a tap lands at their place on the bar (the left
//   item at the bar's left end, right items from the right end inwards, tabs in equal
//   parts of the tab bar) and reaches the item when the bar is what is there;
// - typing replaces a field's or text view's text as typed (TextField::typeText), and
//   is refused when something covers the field's middle (the reason says what, in a
//   person's words) or it takes no typing.
// - lists (scroll, pull, pull up) are the front-most list on screen (FrontList.h),
//   and are refused when something else covers the middle of it;
// - a swipe on a row and a long press land where a tap would.
// While an alert or an action sheet is open it is the only thing a person can press:
// every other action is refused, naming it and its buttons.
// Each action throws ActionError, with the reason and the screen, when it cannot be
// done. None runs the run loop: the caller decides how time moves afterwards.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "reader/ActionError.h"
#include "reader/Locator.h"
#include "reader/ScreenReading.h"

namespace platform {
class NavigationController;
class ScrollView;
class Window;
}

namespace platform::reader {

// Taps the first element the locator names, or the Nth of those in sight when the
// locator counts (the HUD is never a target). Returns it. Besides what lies scrolled
// out in the views on screen, the rows a table has not made yet are looked at to tell
// a person which way to scroll to a target not on screen.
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

// The open alert, else the open action sheet, as a person names it: by its title, else
// its message, else by its kind alone ("the alert \"确认删除!\"", "the action sheet").
struct OpenPrompt {
  std::string name;
  std::vector<std::string> buttons;
  bool isAlert = false;
  // How a person gets past it: "`alert BUTTON` presses one of its buttons (取消, 确定)".
  std::string way() const;
};
std::optional<OpenPrompt> openPrompt();
// A touch on the screen beside the open alert or action sheet: an alert takes only its
// buttons, so it fails saying so; a sheet takes it as the platform does
// (ActionSheet::touchOutside). Fails when neither is open.
void touchBesidePrompt();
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

// How far a pull drags a list past its end, in points: more than a pull-to-refresh
// decoration is high.
inline constexpr double kPullDistance = 100;

// Swipes the front-most list by one screen (its height less its content insets) that
// way, no further than its content goes (so it pulls no pull-to-refresh decoration).
// True when it moved.
bool scrollList(ListDirection direction);
// Drags the front-most list from where it stands to kPullDistance past its top and
// lets go: a pull-to-refresh header pulled wholly into view begins refreshing.
void pullList();
// The same past its end, for the pull-to-refresh footer.
void pullUpList();
// Swipes left the first visible table row showing `text`, to show its delete button
// (TableView::simulateSwipeRowLeft); refused when the row has none.
Element swipeRow(const std::string& text);
// Taps the title `title` of the index beside the table on screen.
Element tapIndexTitle(const std::string& title);
// Holds a finger (Press.h) on the first element the locator names, for `duration`,
// or when none is given for the longest minimum duration of the long-press
// recognisers under the finger; refused then when none is there. `letTimePass`
// moves the caller's clock meanwhile (the recognisers wait on the run loop's).
Element hold(const Locator& where, const std::function<void(Millis)>& letTimePass,
             std::optional<Millis> duration = std::nullopt);
// Pinches the zooming scroll view under the element the locator names (hit-tested
// where a tap on it lands), else the one that holds (or is) the element, scaling its zoom by
// `factor` (ScrollView::simulatePinch).
void pinch(const Locator& where, double factor);
// Double-taps the first element the locator names (View::deliverDoubleTap).
Element doubleTap(const Locator& where);

// The screen's text now (ScreenText.h).
std::string screenText();
// Throws ActionError with `reason` and the screen.
[[noreturn]] void fail(const std::string& reason);
// Throws ActionError saying `text` did not show within `waited` ms and, when the screen
// holds it out of sight (Locator::withText names it), which way to scroll to it.
[[noreturn]] void failNotShown(const std::string& text, Millis waited);
// The key window, on screen; fails when there is none.
std::shared_ptr<Window> keyWindow();
// Fails while an alert or action sheet is open: a person can press only its buttons.
void requireNoAlert();

}  // namespace platform::reader
