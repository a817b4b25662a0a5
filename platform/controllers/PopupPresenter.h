#pragma once
// The popup presenter: shows a content view centred over a screen on a dimming layer
// that covers the screen (its outermost container's view, so the bars are covered
// too) or any other view, such as the window. One popup per presenter; presenting
// again closes the first. A tap on the layer outside the content closes the popup when
// dismissOnTouchOutside is set, and is swallowed otherwise. The popup goes when the
// presenter goes.

#include <functional>
#include <memory>

#include "views/View.h"

namespace platform {

class ViewController;

// The dimming layer that holds the content.
class PopupOverlay : public View {
 public:
  explicit PopupOverlay(Rect frame);
  std::string className() const override { return "PopupBackgroundView"; }
  bool isPopupLayer() const override { return true; }
  bool handleTap(Point p) override;

 private:
  friend class PopupPresenter;
  std::weak_ptr<View> content_;
  std::function<void()> onTapOutside_;
};

class PopupPresenter {
 public:
  PopupPresenter() = default;
  ~PopupPresenter();
  PopupPresenter(const PopupPresenter&) = delete;
  PopupPresenter& operator=(const PopupPresenter&) = delete;

  void present(const std::shared_ptr<View>& host, const std::shared_ptr<View>& content, bool animated = true);
  void present(ViewController& screen, const std::shared_ptr<View>& content, bool animated = true);
  // Closes the popup and runs the on-dismiss callback; nothing when none is shown.
  void dismiss(bool animated = true);

  bool isShown() const { return overlay_ != nullptr; }
  std::shared_ptr<View> contentView() const { return content_; }
  std::shared_ptr<PopupOverlay> overlay() const { return overlay_; }
  bool lastChangeAnimated() const { return lastAnimated_; }

  bool dismissOnTouchOutside() const { return dismissOnTouchOutside_; }
  void setDismissOnTouchOutside(bool d) { dismissOnTouchOutside_ = d; }
  void setOnDismiss(std::function<void()> callback) { onDismiss_ = std::move(callback); }

 private:
  void removeOverlay();

  std::shared_ptr<PopupOverlay> overlay_;
  std::shared_ptr<View> content_;
  bool dismissOnTouchOutside_ = false;
  bool lastAnimated_ = false;
  std::function<void()> onDismiss_;
};

}  // namespace platform
