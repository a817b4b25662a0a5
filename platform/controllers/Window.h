#pragma once
// The app's window: a view over the whole screen whose first subview is the view of
// the screen on top of the presentation chain (the root controller's view when nothing
// is presented). Views that the app adds to the window itself (a toast, a pop-over)
// stay above it. The window drives the appearance calls: after each change it works out
// which controllers show and tells those that come and go, in the phone's order.

#include <memory>
#include <vector>

#include "controllers/Keyboard.h"
#include "controllers/ViewController.h"
#include "views/View.h"

namespace platform {

class Window : public View {
 public:
  // Over the whole main screen unless a frame is given.
  Window();
  explicit Window(Rect frame);
  ~Window() override;
  std::string className() const override { return "UIWindow"; }

  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  // Replaces the root at once: the old root's screens disappear and the new one's
  // appear before this returns (when the window is visible).
  void setRootViewController(const std::shared_ptr<ViewController>& root);

  // Becomes the application's key window and shows its root.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  bool isVisible() const { return visible_; }

  // The screen a person is looking at: follows presented controllers from the root,
  // then the top of a navigation stack and the selected tab, down to a plain screen.
  std::shared_ptr<ViewController> topViewController() const;
  // The controllers that show now, outer containers first.
  const std::vector<std::shared_ptr<ViewController>>& shownControllers() const { return shown_; }
  // The view of the screen on top of the presentation chain, as placed in the window.
  std::shared_ptr<View> screenView() const { return screenView_.lock(); }
  // The keyboard, which follows this window's first responder (Keyboard.h).
  const Keyboard& keyboard() const { return keyboard_; }

  // Brings the appearance calls and the view tree up to date with the controllers'
  // state. The transitions call it from their later run-loop turn.
  void updateAppearance(bool animated);

 protected:
  void firstResponderDidChange(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to) override;

 private:
  std::vector<std::shared_ptr<ViewController>> wantedControllers() const;
  void placeScreenView(const std::shared_ptr<ViewController>& screen);

  std::shared_ptr<ViewController> root_;
  bool visible_ = false;
  std::vector<std::shared_ptr<ViewController>> shown_;
  std::weak_ptr<View> screenView_;
  Keyboard keyboard_;
  bool updating_ = false;
  bool updateAgain_ = false;
};

}  // namespace platform
