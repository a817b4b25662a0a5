#include "account/showView.h"

#include <string>

// Lets the overlay's recogniser see every touch but those on a row, so a row tap
// reaches its list.
class showView::RowTouchFilter : public platform::GestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(platform::GestureRecognizer&, platform::View& touched) override {
    return touched.className() != kRowContentClass;
  }
};

showView::showView(Key, platform::Rect frame)
    : platform::View(frame), rowTouchFilter_(std::make_shared<RowTouchFilter>()) {
  setBackgroundColor(platform::Color::clear());
  setTestId(kTestId);
}

std::shared_ptr<showView> showView::make(platform::Rect frame, const std::shared_ptr<platform::View>& held) {
  auto overlay = std::make_shared<showView>(Key{}, frame);
  if (held) overlay->addSubview(held);
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  showView* target = overlay.get();  // the overlay owns the recogniser, so it outlives every tap
  tap->addTarget(target, "onClick:", [target](platform::GestureRecognizer&) { target->onClick(); });
  tap->setDelegate(overlay->rowTouchFilter_);
  overlay->addGestureRecognizer(tap);
  return overlay;
}

void showView::onClick() { removeFromSuperview(); }
