/*
 * Implements the screen: view() loads the view lazily, the relation getters climb weak parent
 * links, and presentation links live only on the outermost container (presented_ held strongly,
 * presenting_ weakly). Present and dismiss change those links at once but leave the appearance
 * calls to the window's updateAppearance on a later run-loop turn. The window then drives
 * beginAppearance and endAppearance, which keep appearState_ and fire the view hooks in will/did
 * pairs.
 */
#include "controllers/ViewController.h"

#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"
#include "core/MainThread.h"
#include "core/RunLoop.h"

namespace platform {

ViewController::ViewController() : tabBarItem_(std::make_shared<TabBarItem>()) {}

ViewController::~ViewController() { assertOnMainThread("ViewController::~ViewController"); }

std::shared_ptr<View> ViewController::view() {
  assertOnMainThread("ViewController::view");
  // loading_ keeps a view() call made from inside loadView() from loading again; such a call
  // returns the view set so far, possibly null.
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    // A loadView() override that sets no view still ends with a plain full-screen one.
    if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
    view_->viewController_ = weak_from_this();
    loading_ = false;
    // Runs after loading_ is cleared and the view's back link is set, so viewDidLoad may call
    // view() and gets this same view.
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() { view_ = std::make_shared<View>(Screen::main().bounds()); }

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  navigationItem_.setTitle(title_);
  tabBarItem_->title = title_;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // Walks the weak parent links upward; the nearest container of this type wins, and a parent that
  // is gone ends the search.
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
  }
  return nullptr;
}

std::shared_ptr<ViewController> ViewController::outermost() {
  auto vc = shared_from_this();
  while (auto p = vc->parent_.lock()) vc = p;
  return vc;
}

std::shared_ptr<const ViewController> ViewController::outermost() const {
  auto vc = shared_from_this();
  while (auto p = vc->parent_.lock()) vc = p;
  return vc;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return outermost()->presenting_.lock();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const { return outermost()->presented_; }

std::shared_ptr<Window> ViewController::window() const {
  auto top = outermost();
  if (auto w = top->window_.lock()) return w;
  // A presented container has no window of its own, so it asks the screen that presented it,
  // recursively down to the window's root.
  if (auto presenter = top->presenting_.lock()) return presenter->window();
  return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                           std::function<void()> completion) {
  assertOnMainThread("ViewController::presentViewController");
  auto host = outermost();
  auto window = host->window();
  // Refused when vc is null, is the host itself, or already sits as a child, a presented screen or
  // a window root.
  if (!vc || vc == host || vc->parent_.lock() || vc->presenting_.lock() || vc->window_.lock()) {
    debugLog("present refused: the screen already has a place");
    return;
  }
  if (host->presented_) {
    debugLog("present refused: " + host->className() + " already presents " + host->presented_->className());
    return;
  }
  if (!window) {
    debugLog("present refused: " + host->className() + " is not in a window");
    return;
  }
  // The links change now, so presentedViewController answers at once, while the window works out
  // the appearance calls on the later turn.
  host->presented_ = vc;
  vc->presenting_ = host;
  RunLoop::main().post([weakWindow = std::weak_ptr<Window>(window), animated, completion = std::move(completion)] {
    if (auto w = weakWindow.lock()) w->updateAppearance(animated);
    if (completion) completion();
  });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  assertOnMainThread("ViewController::dismissViewController");
  auto host = outermost();
  // When the host presents something, that goes; otherwise the host was itself presented and its
  // presenter drops it; with neither, only the completion runs.
  std::shared_ptr<ViewController> presenter = host->presented_ ? host : host->presenting_.lock();
  std::shared_ptr<Window> window = host->window();
  // Weak: the window keeps the screens it shows alive until they have disappeared.
  std::vector<std::weak_ptr<ViewController>> gone;
  if (presenter) {
    // Collects the whole chain above the presenter, since screens presented by a dismissed one
    // leave with it.
    for (auto p = presenter->presented_; p; p = p->presented_) gone.push_back(p);
    presenter->presented_.reset();
  }
  RunLoop::main().post([weakWindow = std::weak_ptr<Window>(window), gone = std::move(gone), animated,
                        completion = std::move(completion)] {
    if (auto w = weakWindow.lock()) w->updateAppearance(animated);
    for (const auto& weak : gone) {
      if (auto vc = weak.lock()) {
        // Cleared only after updateAppearance, so a dismissed screen still finds its presenter and
        // window during viewWillDisappear and viewDidDisappear.
        vc->presenting_.reset();
        vc->presented_.reset();
      }
    }
    if (completion) completion();
  });
}

void ViewController::beginAppearance(bool appearing, bool animated) {
  assertOnMainThread("ViewController::beginAppearance");
  // Kept so endAppearance hands the did-hook the same animated flag the will-hook got.
  appearAnimated_ = animated;
  auto parent = parent_.lock();
  if (appearing) {
    appearState_ = AppearState::appearing;
    if (parent) parent->childWillAppear(*this, animated);
    viewWillAppear(animated);
    if (parent) parent->childWillAppearDone(*this, animated);
  } else {
    appearState_ = AppearState::disappearing;
    viewWillDisappear(animated);
  }
}

void ViewController::endAppearance() {
  assertOnMainThread("ViewController::endAppearance");
  // Without a pending begin, for example when already appeared, this does nothing.
  if (appearState_ == AppearState::appearing) {
    appearState_ = AppearState::appeared;
    viewDidAppear(appearAnimated_);
  } else if (appearState_ == AppearState::disappearing) {
    appearState_ = AppearState::disappeared;
    viewDidDisappear(appearAnimated_);
  }
}

}  // namespace platform
