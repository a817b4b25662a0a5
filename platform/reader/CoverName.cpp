/*
 * Tests single views for what they draw or show, and names a cover from the screen reading of its
 * holder, kept to the elements that lie inside the cover.
 */
#include "reader/CoverName.h"

#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/Button.h"
#include "views/Control.h"
#include "views/ImageView.h"

namespace platform::reader {

namespace {

// What a person reads on `over`, in a line: itself when it reads as an element of its
// own (a picture viewer's pictures), else what lies on it.
std::string summaryOf(View& over) {
  // Reading the holder rather than `over` lets `over` come out as an element of its own; the
  // liesIn filter then drops the holder's other elements. A view with no holder is read alone,
  // unfiltered.
  auto holder = over.superview();
  const auto elements = readTree(holder ? *holder : over).elements;
  std::string summary;
  for (const auto& element : elements) {
    if (holder && !liesIn(element.view, over)) continue;
    summary += (summary.empty() ? "" : "; ") + renderElement(element);
  }
  return summary;
}

}  // namespace

bool liesIn(const std::shared_ptr<View>& view, const View& holder) {
  return view && (view.get() == &holder || view->isDescendantOf(holder));
}

bool drawsItself(const View& view) {
  if (const auto& colour = view.backgroundColor(); colour && colour->alpha > 0) return true;
  if (const auto* image = dynamic_cast<const ImageView*>(&view)) return image->displayedImage().has_value();
  if (const auto* button = dynamic_cast<const Button*>(&view)) return button->currentBackgroundImage().has_value();
  return false;
}

bool isBareControl(const View& view) {
  // A control with a background or picture is never bare, however empty its text; otherwise no
  // text or empty text makes it bare.
  if (dynamic_cast<const Control*>(&view) == nullptr || drawsItself(view)) return false;
  const auto text = view.visibleText();
  return !text || text->empty();
}

std::string coverName(View& over, bool drawn) {
  if (over.isPopupLayer()) return "a popup";
  const std::string summary = summaryOf(over);
  // The order decides: a popup is named so whatever it holds, and a layer not drawn where the
  // touch lands is clear even when dimmed; a drawn one with nothing to read is a dimming layer
  // only when partly see-through, else its class name is used.
  if (!drawn) return summary.empty() ? "a clear layer" : "a clear layer (" + summary + ")";
  if (summary.empty() && over.alpha() < 1) return "a dimming layer";
  return "what lies over it (" + (summary.empty() ? over.className() : summary) + ")";
}

}  // namespace platform::reader
