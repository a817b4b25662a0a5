/*
 * Shows a clear layer over the key window's first subview that holds a content view, and removes
 * the layer on a touch outside that content. showPopoverAtPoint records the content, its frame and
 * the dimmed view, then installs the layer. dism holds the layer only weakly, so calling it after
 * the layer is gone does nothing. dismiss restores the dimmed view, runs dismBack and takes the
 * layer off the screen.
 */
#include "ui/KWPopoverView.h"

#include "controllers/Application.h"
#include "controllers/Window.h"

KWPopoverView::KWPopoverView() { setBackgroundColor(platform::Color::clear()); }

void KWPopoverView::showPopoverAtPoint(platform::Point, const std::shared_ptr<platform::View>& view,
                                       const std::shared_ptr<platform::View>& content, double alpha) {
  auto window = platform::Application::shared().keyWindow();
  if (!window || window->subviews().empty() || !content) return;
  auto host = window->subviews().front();

  boxFrame = content->frame();
  contentView = content;
  showView = view;
  if (view) view->setAlpha(alpha);
  content->setFrame(boxFrame);
  content->setHidden(false);
  addSubview(content);

  // Covering the host's whole bounds makes every touch on the window's content land on this layer
  // first.
  setFrame(host->bounds());
  // shared_from_this requires the pop-over itself to be owned by a shared_ptr before it is shown.
  host->addSubview(shared_from_this());
  setUserInteractionEnabled(true);
  setTransform(platform::Transform::identity());
  std::weak_ptr<View> weak = weak_from_this();
  // The capture is weak because dism is a member of this same object; a strong capture would keep
  // it alive in a cycle.
  dism = [weak] {
    if (auto self = std::static_pointer_cast<KWPopoverView>(weak.lock())) self->dismiss();
  };
}

void KWPopoverView::dismiss() {
  // Holds a reference until the end, since removeFromSuperview or dismBack may drop the last owner
  // while dismiss is still running.
  auto keep = shared_from_this();
  if (auto dimmed = showView.lock()) dimmed->setAlpha(1);
  if (dismBack) dismBack();
  removeFromSuperview();
}

bool KWPopoverView::handleTap(platform::Point p) {
  if (contentView && contentView->superview().get() == this && contentView->frame().contains(p)) return true;
  dismiss();
  return true;
}
