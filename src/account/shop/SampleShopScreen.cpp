/*
 * Sets up what the sample shop screens share. The constructor sets the title and hides the bottom
 * bar on push. viewDidLoad adds the back item and turns on the optional back swipe, then calls the
 * subclass's creatData before creatUI, so the UI can be built from the data.
 */
#include "account/shop/SampleShopScreen.h"

#include <utility>

#include "account/FormParts.h"
#include "ui/BarItems.h"
#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"

namespace account {

SampleShopScreen::SampleShopScreen(std::string title, bool backSwipe) : backSwipe_(backSwipe) {
  setTitle(std::move(title));
  setHidesBottomBarWhenPushed(true);
}

void SampleShopScreen::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  std::weak_ptr<platform::ViewController> weak = weak_from_this();
  // The item holds only a weak pointer, so the navigation item never keeps the screen alive; a tap
  // after the screen is gone does nothing.
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = std::static_pointer_cast<SampleShopScreen>(weak.lock())) screen->back();
  }));
  if (backSwipe_) {
    if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);
  }
  creatData();
  creatUI();
}

void SampleShopScreen::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

}  // namespace account
