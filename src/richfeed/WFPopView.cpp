/*
 * Builds the pop menu's two side-by-side buttons on first use and routes a button tap, or a show
 * request, to didSelectedOperationCompletion after collapsing the menu. The reply button is made
 * first and the like button copies its size, placed at its right edge; the constructor adds both
 * as subviews. dismiss animates only when shouldShowed is true, so on a menu never marked shown it
 * returns at once and the completion still runs.
 */
#include "richfeed/WFPopView.h"

#include <string>

#include "core/DebugLog.h"

namespace {

constexpr double kButtonWidth = 60;
constexpr double kButtonHeight = 34;
constexpr double kDismissSeconds = 0.25;

}  // namespace

std::shared_ptr<WFPopView> WFPopView::initailzerWFOperationView() { return std::make_shared<WFPopView>(platform::Rect{}); }

WFPopView::WFPopView(platform::Rect frame) : View(frame) {
  setBackgroundColor(platform::Color{0, 0, 0, 0.8});
  setCornerRadius(5);
  setClipsToBounds(true);
  addSubview(replyButton());
  addSubview(likeButton());
}

const std::shared_ptr<platform::Button>& WFPopView::replyButton() {
  // Made on first use so that likeButton can read its frame, whichever getter is called first.
  if (!replyButton_) replyButton_ = makeButton(kReply, {0, 0, kButtonWidth, kButtonHeight});
  return replyButton_;
}

const std::shared_ptr<platform::Button>& WFPopView::likeButton() {
  if (!likeButton_) {
    const platform::Rect reply = replyButton()->frame();
    // With the reply frame {0, 0, 60, 34}, the like button lands at {60, 0, 60, 34}, directly to
    // its right.
    likeButton_ = makeButton(kLike, {reply.maxX(), 0, reply.width(), reply.height()});
  }
  return likeButton_;
}

std::shared_ptr<platform::Button> WFPopView::makeButton(int tag, platform::Rect frame) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  button->setTag(tag);
  button->setTitleColor(platform::Color::white());
  button->titleLabel()->setFont(platform::Font::system(14));
  // The buttons are made while the menu is built, before anything holds it: the action
  // finds its menu through the button's superview when it runs.
  button->addTarget(button.get(), "operationDidClicked:", [](platform::Control& control) {
    // A button that is not inside a WFPopView when tapped does nothing.
    if (auto menu = std::dynamic_pointer_cast<WFPopView>(control.superview())) menu->operationDidClicked(control);
  });
  return button;
}

void WFPopView::showAtView(const std::shared_ptr<platform::View>&, const platform::Rect&, bool) {
  dismiss();
  // The completion is called even though nothing is displayed, always with kReply.
  if (didSelectedOperationCompletion) didSelectedOperationCompletion(kReply);
}

void WFPopView::operationDidClicked(const platform::Control& button) {
  dismiss();
  platform::debugLog(std::to_string(button.tag()));
  if (didSelectedOperationCompletion) didSelectedOperationCompletion(button.tag());
}

void WFPopView::dismiss() {
  if (!shouldShowed) return;
  shouldShowed = false;
  // The completion holds only a weak reference, so the 0.25 s animation does not keep a released
  // menu alive.
  std::weak_ptr<View> weak = weak_from_this();
  View::animate(
      kDismissSeconds,
      [this] {
        replyButton()->setTitle(std::nullopt);
        likeButton()->setTitle(std::nullopt);
        // Collapses to zero width at targetRect's x and 5 points above its y, keeping the buttons'
        // 34-point height, with both titles cleared.
        setFrame({targetRect.x(), targetRect.y() - 5, 0, kButtonHeight});
      },
      [weak](bool) {
        if (auto menu = weak.lock()) menu->removeFromSuperview();
      });
}
