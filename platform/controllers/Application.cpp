/*
 * Implements the process-wide application object as a function-local static. It records what the
 * app asks of the system, passes life-cycle changes to the delegate and decides whether the
 * interface follows a turn of the device. reset rebuilds it from a default object and resets the
 * other process-wide services this layer uses.
 */
#include "controllers/Application.h"

#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/KeyboardManager.h"
#include "controllers/NavigationBar.h"
#include "controllers/Pasteboard.h"
#include "controllers/Screen.h"
#include "controllers/UserDefaults.h"
#include "controllers/Window.h"
#include "core/NotificationCenter.h"

namespace platform {

OrientationMask orientationMaskOf(InterfaceOrientation orientation) {
  switch (orientation) {
    case InterfaceOrientation::portrait:
      return kOrientationMaskPortrait;
    case InterfaceOrientation::portraitUpsideDown:
      return kOrientationMaskPortraitUpsideDown;
    case InterfaceOrientation::landscapeRight:
      return kOrientationMaskLandscapeRight;
    case InterfaceOrientation::landscapeLeft:
      return kOrientationMaskLandscapeLeft;
  }
  // Reached only with a value outside the enum. 0 shares no bit with any allowed mask, so
  // rotateDevice then leaves the interface orientation as it was.
  return 0;
}

Application& Application::shared() {
  static Application application;
  return application;
}

void Application::reset() {
  // Alerts and sheets hold their delegates weakly, windows hold screens strongly: drop
  // them outside the member assignments so their destructors see a consistent object.
  auto alerts = std::move(alerts_);
  auto sheets = std::move(sheets_);
  auto window = std::move(keyWindow_);
  auto delegate = std::move(delegate_);
  *this = Application();
  Screen::main().setSize(Screen::kDefaultSize);
  NavigationBar::appearance() = BarAppearance();
  NotificationCenter::defaultCenter().removeAllObservers();
  KeyboardManager::shared().reset();
  UserDefaults::resetStandard();
  Pasteboard::general().clear();
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate) {
  delegate_ = std::move(delegate);
  if (!delegate_) return false;
  // The local copy keeps the delegate alive through didFinishLaunching even if the launch sequence
  // replaces or clears delegate_.
  auto keep = delegate_;
  return keep->didFinishLaunching();
}

bool Application::openURL(const std::string& url) {
  openedURLs_.push_back(url);
  return true;
}

void Application::requestExit(int status) {
  exitRequests_.push_back(status);
  if (exitHandler_) exitHandler_(status);
}

void Application::enterBackground() {
  // Repeated calls are ignored, so the delegate hears each change only once.
  if (state_ == ApplicationState::background) return;
  state_ = ApplicationState::background;
  if (auto d = delegate_) d->didEnterBackground();
}

void Application::enterForeground() {
  if (state_ == ApplicationState::active) return;
  // The delegate is told before the state changes, so while it runs applicationState() still reads
  // background.
  if (auto d = delegate_) d->willEnterForeground();
  state_ = ApplicationState::active;
}

OrientationMask Application::supportedInterfaceOrientations() const {
  if (!delegate_ || !keyWindow_) return kOrientationMaskPortrait;
  return delegate_->supportedInterfaceOrientations(*keyWindow_);
}

void Application::rotateDevice(InterfaceOrientation to) {
  deviceOrientation_ = to;
  if (!keyWindow_ || !keyWindow_->rootViewController()) return;
  auto screen = keyWindow_->rootViewController();
  while (auto presented = screen->presentedViewController()) screen = presented;
  if (!screen->shouldAutorotate()) return;
  OrientationMask allowed = supportedInterfaceOrientations() & screen->supportedInterfaceOrientations();
  // The delegate's mask and the screen's mask must both allow the turn. For example,
  // all-but-upside-down (26) & portrait-only (2) gives 2, so turning to landscapeLeft (16) moves
  // only the device orientation.
  if ((allowed & orientationMaskOf(to)) != 0) orientation_ = to;
}

std::shared_ptr<AlertView> Application::visibleAlert() const { return alerts_.empty() ? nullptr : alerts_.back(); }

std::shared_ptr<ActionSheet> Application::visibleActionSheet() const {
  return sheets_.empty() ? nullptr : sheets_.back();
}

}  // namespace platform
