/*
 * Places a content view, centred, on a fresh dimming overlay added to the host, and wires the
 * overlay's outside-tap callback back to the presenter; removeOverlay undoes all of it for
 * dismiss, for a second present and for the destructor.
 */
#include "controllers/PopupPresenter.h"

#include "controllers/ViewController.h"

namespace platform {

PopupOverlay::PopupOverlay(Rect frame) : View(frame) { setBackgroundColor(Color{0, 0, 0, 0.5}); }

bool PopupOverlay::handleTap(Point p) {
  auto content = content_.lock();
  bool outside = !content || !content->frame().contains(p);
  if (outside && onTapOutside_) {
    auto callback = onTapOutside_;  // it may close the popup and release this layer
    callback();
  }
  return true;
}

PopupPresenter::~PopupPresenter() { removeOverlay(); }

void PopupPresenter::present(const std::shared_ptr<View>& host, const std::shared_ptr<View>& content,
                             bool animated) {
  if (!host || !content) return;
  // Closes without animation, which also runs the on-dismiss callback.
  if (isShown()) dismiss(false);
  lastAnimated_ = animated;
  Rect area = host->bounds();
  overlay_ = std::make_shared<PopupOverlay>(area);
  content_ = content;
  const Rect& f = content->frame();
  // Centres within the host's bounds: content of 300 x 200 on a host of 375 x 667 goes to (37.5,
  // 233.5).
  content->setFrame({(area.width() - f.width()) / 2, (area.height() - f.height()) / 2, f.width(), f.height()});
  overlay_->addSubview(content);
  overlay_->content_ = content;
  // Captures the raw presenter; removeOverlay clears this callback, so it cannot run after the
  // presenter is gone.
  overlay_->onTapOutside_ = [this] {
    if (dismissOnTouchOutside_) dismiss(true);
  };
  host->addSubview(overlay_);
}

void PopupPresenter::present(ViewController& screen, const std::shared_ptr<View>& content, bool animated) {
  std::shared_ptr<ViewController> outer = screen.shared_from_this();
  while (auto parent = outer->parentViewController()) outer = parent;
  present(outer->view(), content, animated);
}

void PopupPresenter::dismiss(bool animated) {
  if (!isShown()) return;
  lastAnimated_ = animated;
  // The overlay is gone before the callback runs, so isShown() is false inside it and the callback
  // may present again.
  removeOverlay();
  if (onDismiss_) {
    auto callback = onDismiss_;
    callback();
  }
}

void PopupPresenter::removeOverlay() {
  if (!overlay_) return;
  auto overlay = std::move(overlay_);
  overlay_.reset();
  overlay->onTapOutside_ = nullptr;
  if (content_ && content_->superview() == overlay) content_->removeFromSuperview();
  content_.reset();
  overlay->removeFromSuperview();
}

}  // namespace platform
