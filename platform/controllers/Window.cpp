/*
 * Keeps the window's root controller and works out, after each change, which controllers show: the
 * top of the presentation chain and, breadth-first, what each container shows. updateAppearance
 * compares that list with shown_ from the last pass, runs the will-hooks of leavers then entrants,
 * swaps the top screen's view into the window, lets containers place child views, runs the
 * did-hooks, and stores the new list.
 */
#include "controllers/Window.h"

#include <algorithm>

#include "controllers/Screen.h"

namespace platform {

Window::Window() : View(Screen::main().bounds()) {}

Window::Window(Rect frame) : View(frame) {}

Window::~Window() = default;

void Window::setRootViewController(const std::shared_ptr<ViewController>& root) {
  // Setting the same root again does nothing, not even an appearance pass.
  if (root == root_) return;
  if (root_) root_->window_.reset();
  root_ = root;
  if (root_) root_->setWindow(std::static_pointer_cast<Window>(shared_from_this()));
  updateAppearance(false);
}

void Window::makeKeyAndVisible() {
  visible_ = true;
  setHidden(false);
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
  updateAppearance(false);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

std::shared_ptr<ViewController> Window::topViewController() const {
  auto vc = root_;
  while (vc) {
    if (vc->presented_) {
      vc = vc->presented_;
      continue;
    }
    auto children = vc->shownChildren();
    if (children.empty()) break;
    vc = children.front();
  }
  return vc;
}

void Window::firstResponderDidChange(const std::shared_ptr<View>&, const std::shared_ptr<View>& to) {
  keyboard_.firstResponderChanged(to, bounds());
}

std::vector<std::shared_ptr<ViewController>> Window::wantedControllers() const {
  std::vector<std::shared_ptr<ViewController>> wanted;
  // A hidden window or one without a root shows nothing, so every shown controller disappears on
  // the next pass.
  if (!visible_ || !root_) return wanted;
  auto screen = root_;
  while (screen->presented_) screen = screen->presented_;
  // Outer containers first, then what each shows.
  wanted.push_back(screen);
  // Indexing, not iterators, because the vector grows while it is walked; a tab shell showing a
  // navigation stack gives [tabs, stack, stack's top].
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    for (auto& child : wanted[i]->shownChildren()) wanted.push_back(child);
  }
  return wanted;
}

void Window::placeScreenView(const std::shared_ptr<ViewController>& screen) {
  auto view = screen ? screen->view() : nullptr;
  auto old = screenView_.lock();
  if (old == view) return;
  std::size_t index = 0;
  // The old view's slot is kept, so views the app added to the window stay above the new one.
  if (old && old->superview().get() == this) {
    const auto& subs = subviews();
    index = static_cast<std::size_t>(std::find(subs.begin(), subs.end(), old) - subs.begin());
    old->removeFromSuperview();
  }
  if (view) {
    view->setFrame(bounds());
    insertSubview(view, index);
  }
  screenView_ = view;
}

void Window::updateAppearance(bool animated) {
  // A call made from a hook during a pass only asks for another pass; the outer call repeats until
  // nothing changed meanwhile.
  if (updating_) {
    updateAgain_ = true;
    return;
  }
  updating_ = true;
  do {
    updateAgain_ = false;
    // Loading a view may change what shows (a tab shell adds its tabs as it loads).
    auto wanted = wantedControllers();
    for (;;) {
      for (const auto& vc : wanted) vc->view();
      auto again = wantedControllers();
      if (again == wanted) break;
      wanted = std::move(again);
    }
    auto contains = [](const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* vc) {
      return std::any_of(list.begin(), list.end(), [vc](const auto& p) { return p.get() == vc; });
    };
    std::vector<std::shared_ptr<ViewController>> leaving, entering;
    for (const auto& vc : shown_) {
      if (!contains(wanted, vc.get())) leaving.push_back(vc);
    }
    for (const auto& vc : wanted) {
      if (!contains(shown_, vc.get())) entering.push_back(vc);
    }
    for (const auto& vc : leaving) vc->beginAppearance(false, animated);
    for (const auto& vc : entering) vc->beginAppearance(true, animated);
    placeScreenView(wanted.empty() ? nullptr : wanted.front());
    for (const auto& vc : wanted) vc->placeChildViews();
    for (const auto& vc : leaving) vc->endAppearance();
    for (const auto& vc : entering) vc->endAppearance();
    shown_ = std::move(wanted);
  } while (updateAgain_);
  updating_ = false;
}

}  // namespace platform
