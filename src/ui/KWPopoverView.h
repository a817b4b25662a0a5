#pragma once
// The pop-over container: a clear layer over the key window's content (the window's
// first subview) that holds a content view, optionally dims the calling view, and
// closes on any touch that reaches it, that is any touch outside the content view.
// A person reads it as a popup (View::isPopupLayer).

#include <functional>
#include <memory>

#include "views/View.h"

class KWPopoverView : public platform::View {
 public:
  KWPopoverView();

  // Shows `content` at its own frame (read in the window content's coordinates) and
  // sets `view`'s alpha to `alpha` (1 leaves it as it is). The point plays no part in
  // the layout. Nothing happens when there is no key window with content.
  void showPopoverAtPoint(platform::Point point, const std::shared_ptr<platform::View>& view,
                          const std::shared_ptr<platform::View>& content, double alpha);
  // Closes: the dimmed view back to alpha 1, dismBack when set, then off the screen.
  void dismiss();

  bool handleTap(platform::Point p) override;
  bool isPopupLayer() const override { return true; }

  std::function<void()> dism;      // closes the pop-over; set when it is shown
  std::function<void()> dismBack;  // runs when it closes; set by the user
  std::shared_ptr<platform::View> contentView;
  platform::Rect boxFrame;                // the content view's frame when shown
  std::weak_ptr<platform::View> showView;  // the view that was dimmed
};
