/*
 * Owns the tab screens as children, mirrors their items and the selection into its tab bar, and
 * keeps only the selected screen's view under the bar inside its own view; each change of tabs or
 * selection syncs the bar, asks the window to update appearance and places the child views again.
 */
#include "controllers/TabBarController.h"

#include <algorithm>

#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"

namespace platform {

// Placed from the screen size at construction: on 375 x 667 the bar starts at y 618;
// placeChildViews later moves it to the bottom of the loaded view.
TabBarController::TabBarController()
    : tabBar_(std::make_shared<TabBar>(Rect{0, Screen::main().height() - Screen::kTabBarHeight,
                                            Screen::main().width(), Screen::kTabBarHeight})) {}

TabBarController::~TabBarController() = default;

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> tabs) {
  // Every tab is checked before anything changes, so a refused list leaves the old tabs untouched.
  for (const auto& vc : tabs) {
    auto parent = vc ? vc->parentViewController() : nullptr;
    if (!vc || vc.get() == this || (parent && parent.get() != this) || vc->presentingViewController() ||
        vc->window_.lock()) {
      debugLog("setViewControllers refused: a tab already has a place");
      return;
    }
  }
  for (const auto& vc : tabs_) {
    // Old tabs missing from the new list lose their parent; tabs that stay are parented again
    // below.
    if (std::find(tabs.begin(), tabs.end(), vc) == tabs.end()) vc->clearParent();
  }
  auto self = shared_from_this();
  for (const auto& vc : tabs) vc->setParent(self);
  tabs_ = std::move(tabs);
  // An empty list also lands here, leaving no selected screen.
  if (selected_ >= tabs_.size()) selected_ = 0;
  syncTabBar();
  if (auto w = window()) w->updateAppearance(false);
  placeChildViews();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
  // Choosing the current tab again returns early, so no appearance calls run.
  if (index >= tabs_.size() || index == selected_) return;
  selected_ = index;
  syncTabBar();
  if (auto w = window()) w->updateAppearance(false);
  placeChildViews();
}

bool TabBarController::tapTab(std::size_t index) {
  if (index >= tabs_.size()) return false;
  // This copy keeps the screen alive through the delegate calls.
  auto vc = tabs_[index];
  auto observer = delegate();
  // A refused tap changes nothing, not even a pop to the root.
  if (observer && !observer->shouldSelectViewController(*this, *vc)) return false;
  if (index == selected_) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) nav->popToRootViewController(true);
  } else {
    setSelectedIndex(index);
  }
  if (observer) observer->didSelectViewController(*this, *vc);
  return true;
}

bool TabBarController::tapTab(const std::string& title) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i]->tabBarItem()->title == title) return tapTab(i);
  }
  return false;
}

std::vector<std::shared_ptr<ViewController>> TabBarController::shownChildren() const {
  if (auto vc = selectedViewController()) return {vc};
  return {};
}

void TabBarController::syncTabBar() {
  tabBar_->items_.clear();
  for (const auto& vc : tabs_) tabBar_->items_.push_back(vc->tabBarItem());
  tabBar_->selectedIndex_ = selected_;
}

void TabBarController::loadView() {
  auto view = std::make_shared<View>(Screen::main().bounds());
  view->addSubview(tabBar_);
  setView(view);
  placeChildViews();
}

void TabBarController::placeChildViews() {
  if (!isViewLoaded()) return;
  auto own = view();
  Rect area = own->bounds();
  tabBar_->setFrame({0, area.height() - Screen::kTabBarHeight, area.width(), Screen::kTabBarHeight});
  auto selected = selectedViewController();
  auto content = selected ? selected->view() : nullptr;
  auto old = contentView_.lock();
  if (old != content) {
    if (old && old->superview() == own) old->removeFromSuperview();
    // Index 0 puts the content beneath the tab bar; its frame is the whole area, so it also lies
    // under the bar.
    if (content) own->insertSubview(content, 0);
    contentView_ = content;
  }
  if (content) content->setFrame(area);
}

}  // namespace platform
