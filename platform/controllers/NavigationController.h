#pragma once
// A navigation stack. Push, pop, pop to root and setViewControllers change the stack at
// once (viewControllers() and topViewController() show the new state), mark the stack
// as transitioning, and finish on the next run-loop turn, animated or not: there the
// appearance calls run, the views swap, the delegate hears didShow and the completion
// runs. Time on the clock plays no part, so a test needs no advance() for a push.

#include <functional>
#include <memory>
#include <vector>

#include "controllers/NavigationBar.h"
#include "controllers/PopGesture.h"
#include "controllers/ViewController.h"

namespace platform {

class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  // Before the new top screen's appearance calls. Default: nothing.
  virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
  // After its viewDidAppear. Default: nothing.
  virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  NavigationController();
  ~NavigationController() override;
  // Makes a stack (of class Nav) holding `root`, at once and without a transition;
  // nothing shows until it is in a window.
  template <class Nav = NavigationController>
  static std::shared_ptr<Nav> withRoot(const std::shared_ptr<ViewController>& root) {
    auto nav = std::make_shared<Nav>();
    static_cast<NavigationController&>(*nav).setRootAtOnce(root);
    return nav;
  }
  std::string className() const override { return "UINavigationController"; }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
  // The top screen, or what it (or the stack) presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Pushing a screen that already has a place is refused (logged).
  virtual void pushViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                  std::function<void()> completion = {});
  // Returns the popped screen; none (and no completion) on the root.
  std::shared_ptr<ViewController> popViewController(bool animated, std::function<void()> completion = {});
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated,
                                                                       std::function<void()> completion = {});
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> stack, bool animated,
                          std::function<void()> completion = {});
  // True from a push or pop until its later turn has run.
  bool isTransitioning() const { return pendingTransitions_ > 0; }

  const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  // When on (the default), each screen's prefersNavigationBarHidden decides the bar as
  // the screen is about to be shown.
  bool viewControllerBasedNavigationBarAppearance() const { return barFollowsScreens_; }
  void setViewControllerBasedNavigationBarAppearance(bool on) { barFollowsScreens_ = on; }

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<PopGestureRecognizer>& interactivePopGestureRecognizer() const { return edgeSwipe_; }
  const std::shared_ptr<FullscreenPopGestureRecognizer>& fullscreenPopGestureRecognizer() const {
    return fullscreenSwipe_;
  }
  // A person swipes back across the screen: the full-screen gesture begins when it is
  // enabled, a pushed screen is on top, no push or pop is under way and its delegate
  // (if any) agrees; it then pops the top screen with animation. True when it began.
  bool simulateBackSwipe();
  // A person swipes from the left edge: the system recogniser, under the same rules.
  bool simulateEdgeSwipe();

  // True while a screen with hidesBottomBarWhenPushed is pushed (above the root).
  bool hidesBottomBar() const;

  std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

 protected:
  void loadView() override;
  void placeChildViews() override;
  void childWillAppear(ViewController& child, bool animated) override;
  void childWillAppearDone(ViewController& child, bool animated) override;

 private:
  void setRootAtOnce(const std::shared_ptr<ViewController>& root);
  void adopt(const std::shared_ptr<ViewController>& vc);
  void beginTransition(bool animated, std::vector<std::shared_ptr<ViewController>> leaving,
                       std::function<void()> completion);
  void finishTransition(bool animated, const std::vector<std::weak_ptr<ViewController>>& leaving);
  bool beginSwipe(GestureRecognizer& swipe);
  Rect contentFrame(const ViewController& screen) const;

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
  bool barFollowsScreens_ = true;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::shared_ptr<PopGestureRecognizer> edgeSwipe_;
  std::shared_ptr<FullscreenPopGestureRecognizer> fullscreenSwipe_;
  int pendingTransitions_ = 0;
  std::weak_ptr<View> contentView_;
};

}  // namespace platform
