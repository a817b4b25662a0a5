/*
 * Keeps a stack of screens whose changes land in stack_ at once while the visible work waits. Each
 * change adopts new screens, bumps pendingTransitions_ and posts one finishTransition to the main
 * run loop, so isTransitioning holds until that turn runs. finishTransition tells the delegate,
 * has the window run the appearance calls, swaps the content view under the bar and detaches
 * screens that left for good. The bar and both pop gestures are made with the controller and put
 * on its view in loadView; a swipe pops through popViewController.
 */
#include "controllers/NavigationController.h"

#include <algorithm>

#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"
#include "core/MainThread.h"
#include "core/RunLoop.h"

namespace platform {

namespace {

// Compares pointers: a screen is held only if that same object is in the list.
bool holds(const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& vc) {
  return std::find(list.begin(), list.end(), vc) != list.end();
}

}  // namespace

// The bar starts at the main screen's width; placeChildViews sizes it to the loaded view's width.
NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>(
          Rect{0, Screen::kStatusBarHeight, Screen::main().width(), Screen::kNavigationBarHeight})),
      edgeSwipe_(std::make_shared<PopGestureRecognizer>()),
      fullscreenSwipe_(std::make_shared<FullscreenPopGestureRecognizer>()) {}

NavigationController::~NavigationController() = default;

void NavigationController::setRootAtOnce(const std::shared_ptr<ViewController>& root) {
  // No transition is posted, so no appearance or delegate calls run until the stack is shown in a
  // window.
  adopt(root);
  stack_ = {root};
}

void NavigationController::adopt(const std::shared_ptr<ViewController>& vc) {
  // shared_from_this needs the controller to be held by a shared_ptr already, as withRoot ensures
  // by making it first.
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  vc->setParent(self);
  // Set here rather than in the constructor, where shared_from_this is not yet usable.
  bar_->navigationController_ = self;
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  if (auto presented = presentedViewController()) return presented;
  return topViewController();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                              std::function<void()> completion) {
  assertOnMainThread("NavigationController::pushViewController");
  auto parent = vc ? vc->parentViewController() : nullptr;
  // A screen whose parent is still this controller but which is no longer in stack_ (left, not yet
  // detached) passes and may be pushed again.
  if (!vc || vc.get() == this || holds(stack_, vc) || (parent && parent.get() != this) ||
      vc->presentingViewController() || vc->window_.lock()) {
    debugLog("push refused: the screen already has a place");
    return;
  }
  adopt(vc);
  stack_.push_back(vc);
  beginTransition(animated, {}, std::move(completion));
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated,
                                                                        std::function<void()> completion) {
  assertOnMainThread("NavigationController::popViewController");
  // On the root nothing changes, nothing is posted and the completion is dropped.
  if (stack_.size() <= 1) return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  beginTransition(animated, {popped}, std::move(completion));
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(
    bool animated, std::function<void()> completion) {
  assertOnMainThread("NavigationController::popToRootViewController");
  if (stack_.size() <= 1) return {};
  // Example: stack [A, B, C] gives popped [B, C] and stack [A].
  std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
  stack_.resize(1);
  beginTransition(animated, popped, std::move(completion));
  return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> stack, bool animated,
                                              std::function<void()> completion) {
  assertOnMainThread("NavigationController::setViewControllers");
  // Every screen is checked before anything changes, so one bad entry leaves the stack as it was.
  // A screen already in this stack passes, as its parent is this controller.
  for (const auto& vc : stack) {
    auto parent = vc ? vc->parentViewController() : nullptr;
    if (!vc || vc.get() == this || (parent && parent.get() != this) || vc->presentingViewController() ||
        vc->window_.lock()) {
      debugLog("setViewControllers refused: a screen already has a place");
      return;
    }
  }
  std::vector<std::shared_ptr<ViewController>> leaving;
  // Example: old [A, B], new [A, C] gives leaving [B].
  for (const auto& vc : stack_) {
    if (!holds(stack, vc)) leaving.push_back(vc);
  }
  for (const auto& vc : stack) adopt(vc);
  stack_ = std::move(stack);
  beginTransition(animated, std::move(leaving), std::move(completion));
}

void NavigationController::beginTransition(bool animated, std::vector<std::shared_ptr<ViewController>> leaving,
                                           std::function<void()> completion) {
  // Counted before posting and undone in finishTransition, so two quick pushes keep
  // isTransitioning true until both turns have run.
  ++pendingTransitions_;
  std::weak_ptr<NavigationController> self = std::static_pointer_cast<NavigationController>(shared_from_this());
  // Weak: a screen that leaves and is shown is kept alive by the window until it has
  // disappeared; one that is not shown needs nothing more.
  std::vector<std::weak_ptr<ViewController>> weakLeaving(leaving.begin(), leaving.end());
  // Held weakly: if the controller is gone by that turn, the completion still runs but nothing is
  // finished.
  RunLoop::main().post([self, animated, weakLeaving = std::move(weakLeaving), completion = std::move(completion)] {
    if (auto nav = self.lock()) nav->finishTransition(animated, weakLeaving);
    if (completion) completion();
  });
}

void NavigationController::finishTransition(bool animated, const std::vector<std::weak_ptr<ViewController>>& leaving) {
  // Keeps the controller alive through delegate and window calls that might drop the last outside
  // reference.
  auto keepAlive = shared_from_this();
  auto top = topViewController();
  auto observer = delegate();
  if (observer && top) observer->willShowViewController(*this, *top, animated);
  // Only a stack in a window gets appearance calls; its views are swapped either way.
  if (auto w = window()) w->updateAppearance(animated);
  placeChildViews();
  for (const auto& weak : leaving) {
    auto vc = weak.lock();
    // Detached only if it did not come back in a later change and is still this controller's
    // child, so a screen pushed elsewhere meanwhile keeps its new parent.
    if (vc && !holds(stack_, vc) && vc->parentViewController().get() == this) vc->clearParent();
  }
  // Decremented before didShow, so a delegate acting there sees this transition as done.
  --pendingTransitions_;
  if (observer && top) observer->didShowViewController(*this, *top, animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
  barHidden_ = hidden;
  bar_->setHidden(hidden);
  placeChildViews();
}

bool NavigationController::beginSwipe(GestureRecognizer& swipe) {
  // allowsBegin is asked last, only when a pop could actually happen.
  if (!swipe.isEnabled() || stack_.size() <= 1 || isTransitioning() || !swipe.allowsBegin()) return false;
  auto keepAlive = shared_from_this();
  // The gesture's targets hear it end before the pop changes the stack.
  swipe.fire(GestureState::ended, {});
  popViewController(true);
  return true;
}

bool NavigationController::simulateBackSwipe() { return beginSwipe(*fullscreenSwipe_); }

bool NavigationController::simulateEdgeSwipe() { return beginSwipe(*edgeSwipe_); }

bool NavigationController::hidesBottomBar() const {
  // Starts after the root, so a root with hidesBottomBarWhenPushed never hides the bar. On an
  // empty stack it starts at begin, not one past end.
  return std::any_of(stack_.begin() + (stack_.empty() ? 0 : 1), stack_.end(),
                     [](const auto& vc) { return vc->hidesBottomBarWhenPushed(); });
}

std::vector<std::shared_ptr<ViewController>> NavigationController::shownChildren() const {
  if (stack_.empty()) return {};
  // Only the top screen's view is in the hierarchy; the rest wait in the stack.
  return {stack_.back()};
}

void NavigationController::loadView() {
  auto view = std::make_shared<View>(Screen::main().bounds());
  view->addSubview(bar_);
  view->addGestureRecognizer(edgeSwipe_);
  view->addGestureRecognizer(fullscreenSwipe_);
  setView(view);
  // Run after setView so the top screen's view goes in at once.
  placeChildViews();
}

Rect NavigationController::contentFrame(const ViewController& screen) const {
  Rect area = isViewLoaded() ? view_->bounds() : Screen::main().bounds();
  // With the bar showing and a screen not extended under the top edge, the content starts at
  // kTopBarsHeight and is that much shorter; otherwise it fills the view from 0.
  double top = (!barHidden_ && (screen.edgesForExtendedLayout() & kRectEdgeTop) == 0) ? Screen::kTopBarsHeight : 0;
  return {0, top, area.width(), area.height() - top};
}

void NavigationController::placeChildViews() {
  if (!isViewLoaded()) return;
  auto own = view();
  bar_->setFrame({0, Screen::kStatusBarHeight, own->bounds().width(), Screen::kNavigationBarHeight});
  auto top = topViewController();
  auto content = top ? top->view() : nullptr;
  auto old = contentView_.lock();
  if (old != content) {
    // Removed only while still under this view, so a view since moved elsewhere is left there.
    if (old && old->superview() == own) old->removeFromSuperview();
    // Index 0 keeps the content below the bar.
    if (content) own->insertSubview(content, 0);
    contentView_ = content;
  }
  // Set on every call, since the bar's visibility may have changed the content area.
  if (content) content->setFrame(contentFrame(*top));
}

void NavigationController::childWillAppear(ViewController& child, bool /*animated*/) {
  // Only the top screen's appearance sets the tab bar, and only while this stack is the selected
  // tab.
  if (topViewController().get() != &child) return;
  auto tabs = tabBarController();
  if (tabs && tabs->selectedViewController().get() == this) tabs->tabBar()->setHidden(hidesBottomBar());
}

void NavigationController::childWillAppearDone(ViewController& child, bool animated) {
  if (barFollowsScreens_ && topViewController().get() == &child) {
    setNavigationBarHidden(child.prefersNavigationBarHidden(), animated);
  }
}

}  // namespace platform
