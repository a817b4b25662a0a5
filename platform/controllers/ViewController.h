#pragma once
// A screen: it owns a view, loaded once on first use, and hears its appearance in the
// phone's order. When a screen replaces another (push, pop, present, dismiss, tab
// switch) the calls run: the old screen's viewWillDisappear, the new one's
// viewWillAppear, the views swap, the old one's viewDidDisappear, the new one's
// viewDidAppear. A container hears each call before the screen it shows.
// Owned by std::shared_ptr (create with std::make_shared).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/Application.h"
#include "controllers/NavigationItem.h"
#include "controllers/TabBarItem.h"
#include "views/View.h"

namespace platform {

class NavigationController;
class TabBarController;
class Window;

enum class AppearState { disappeared, appearing, appeared, disappearing };

// Which edges of the screen the view may extend under (the bars).
using RectEdges = unsigned;
inline constexpr RectEdges kRectEdgeTop = 1u << 0;
inline constexpr RectEdges kRectEdgeLeft = 1u << 1;
inline constexpr RectEdges kRectEdgeBottom = 1u << 2;
inline constexpr RectEdges kRectEdgeRight = 1u << 3;
inline constexpr RectEdges kRectEdgeAll = kRectEdgeTop | kRectEdgeLeft | kRectEdgeBottom | kRectEdgeRight;

class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  virtual std::string className() const { return "UIViewController"; }

  // This screen as its own class, strongly or weakly (for callbacks that must not keep it).
  template <class T>
  std::shared_ptr<T> sharedThis() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::weak_ptr<T> weakThis() {
    return sharedThis<T>();
  }

  // The screen's view: the first call runs loadView() and then viewDidLoad().
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }

  // The title also becomes the navigation item's and the tab item's title.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  NavigationItem& navigationItem() { return navigationItem_; }
  const NavigationItem& navigationItem() const { return navigationItem_; }
  const std::shared_ptr<TabBarItem>& tabBarItem() const { return tabBarItem_; }

  // While a screen with this flag is pushed on a stack, the tab bar is hidden.
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  // The back-swipe gesture's per-screen preference: the stack shows or hides its bar
  // each time this screen is about to be shown, after the screen's own viewWillAppear.
  bool prefersNavigationBarHidden() const { return prefersNavigationBarHidden_; }
  void setPrefersNavigationBarHidden(bool hidden) { prefersNavigationBarHidden_ = hidden; }
  // With the top edge left out the view starts below a shown navigation bar.
  RectEdges edgesForExtendedLayout() const { return edges_; }
  void setEdgesForExtendedLayout(RectEdges edges) { edges_ = edges; }

  // Relations. The container is the nearest navigation or tab controller above.
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;
  // The controller that presented this screen (or one of its containers), and the one
  // presented over it; both go through the outermost container, as on the phone.
  std::shared_ptr<ViewController> presentingViewController() const;
  std::shared_ptr<ViewController> presentedViewController() const;
  // The window this screen's outermost container belongs to, if any.
  std::shared_ptr<Window> window() const;

  // Modal presentation over the whole screen. The outermost container of this screen
  // presents; the call is refused (logged, no completion) when that container already
  // presents another screen, is not in a window, or `vc` already has a place. The
  // appearance calls and the completion run on a later run-loop turn.
  void presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this screen's outermost container presents, or else that container
  // itself when it was presented. The completion runs on a later turn, also when there
  // was nothing to dismiss.
  void dismissViewController(bool animated, std::function<void()> completion = {});

  AppearState appearState() const { return appearState_; }
  // True between viewDidAppear and the next viewWillDisappear.
  bool isOnScreen() const { return appearState_ == AppearState::appeared; }

  // Rotation answers. Defaults: rotates, to any orientation but upside down.
  virtual bool shouldAutorotate() const { return true; }
  virtual OrientationMask supportedInterfaceOrientations() const { return kOrientationMaskAllButUpsideDown; }

  // The child screens whose views this container shows now (navigation: its top; tab
  // bar: the selected one). Plain screens show none.
  virtual std::vector<std::shared_ptr<ViewController>> shownChildren() const { return {}; }

 protected:
  // Makes the view; the default is a plain view over the whole screen.
  virtual void loadView();
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // Containers put their shown children's views into their own view here.
  virtual void placeChildViews() {}
  // A container hears that a child is about to appear, before and after the child's
  // own viewWillAppear.
  virtual void childWillAppear(ViewController& /*child*/, bool /*animated*/) {}
  virtual void childWillAppearDone(ViewController& /*child*/, bool /*animated*/) {}

  void setParent(const std::shared_ptr<ViewController>& parent) { parent_ = parent; }
  void clearParent() { parent_.reset(); }
  // The outermost container above this screen (itself when it has none).
  std::shared_ptr<ViewController> outermost();
  std::shared_ptr<const ViewController> outermost() const;

 private:
  friend class Window;
  friend class NavigationController;
  friend class TabBarController;

  void beginAppearance(bool appearing, bool animated);
  void endAppearance();
  // Window-level bookkeeping of a root or presented controller.
  void setWindow(const std::shared_ptr<Window>& window) { window_ = window; }

  std::shared_ptr<View> view_;
  bool loading_ = false;
  std::string title_;
  NavigationItem navigationItem_;
  std::shared_ptr<TabBarItem> tabBarItem_;
  bool hidesBottomBarWhenPushed_ = false;
  bool prefersNavigationBarHidden_ = false;
  RectEdges edges_ = kRectEdgeAll;
  std::weak_ptr<ViewController> parent_;
  std::weak_ptr<Window> window_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  AppearState appearState_ = AppearState::disappeared;
  bool appearAnimated_ = false;
};

}  // namespace platform
