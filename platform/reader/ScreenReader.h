#pragma once
// Reads what a person sees into a ScreenReading.
//
// The walk covers the visible views of the key window (View::forEachVisibleDescendant:
// shown, inside the screen and every clipping ancestor), or every shown one (Reach). The window holds only the
// views of the screens on show (the presented screen, a stack's top, the selected
// tab), so covered screens are never read. What each view gives:
// - a navigation bar: its top item's title (or its title view's texts), the left item
//   and the right items, each as its title or, without one, its image's name;
// - a tab bar: one tab per item, with its badge and whether it is selected;
// - a table row or a collection cell: one element whose texts are the texts of the
//   labels in it, in reading order; the controls in it (buttons, fields, text views,
//   nested cells) are its children;
// - a table's title header or footer: a section element;
// - a button with a title, an image or a test id: one element, the text of a label
//   lying on it its badge; a text field, a text view: one element each, nothing read
//   inside them;
// - a web view: its page's title, the page's text as label children;
// - a picture banner (ImageCarousel): its pictures' names;
// - a rich text (RichTextView): a label element reading as the view reads itself,
//   links marked, with each shown link's text and place;
// - any other view with a text of its own (labels, custom views): a label element;
// - a popup layer (View::isPopupLayer: a pop-over, the popup presenter's dimming
//   layer): a popup element holding its content as children;
// - a shown progress HUD: a hud element;
// - a list picker or a date picker: a wheel element whose texts are the chosen row of
//   each wheel that has a title (a date picker's date as its wheels show it,
//   DatePicker::shownText); nothing is read inside it;
// - the camera picker's screen: a camera element, its buttons read on their own.
// Elements are in reading order (ReadingOrder.h); popups and the HUD follow them in
// the order they are stacked, as they cover what lies before them. The key window's
// reading then marks what lies wholly under an opaque cover or the keyboard as
// covered, and ends with the keyboard while it is up (Covered.h).

#include "reader/ScreenReading.h"

namespace platform {
class Window;
}

namespace platform::reader {

// What a reading covers: what a person sees, or also what lies out of sight in the
// shown views (scrolled out of a list, beyond the screen's edge), read as if it were
// in sight; each element's rect is still the part of it in sight (empty when none).
// A search that finds nothing in sight looks there to tell a person to scroll.
enum class Reach { inSight, outOfSightToo };

// The key window and the application's open alert and action sheet; an empty reading
// when there is no key window.
ScreenReading readScreen(Reach reach = Reach::inSight);
// Only the messages that pass: the shown HUDs (as readScreen reads them), the open
// alert and action sheet; a walk without texts, cheap enough to take after every task
// of the run loop.
ScreenReading readMessages();
// The tree under `root` as the key window would be read; no alert or sheet.
ScreenReading readTree(View& root, Reach reach = Reach::inSight);
// The part of `view` inside its root and every clipping ancestor, in root coordinates.
Rect visibleRect(const View& view);

}  // namespace platform::reader
