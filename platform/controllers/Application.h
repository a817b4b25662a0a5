#pragma once
// The application object: one per process. It holds the app's delegate and key window,
// the icon badge, the alerts and action sheets on screen, and it records what the app
// asks of the system (open an address, end the process, notification permission) so a
// test can read it; nothing is carried out unless the app binary installs a handler.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;
class AlertView;
class ActionSheet;

// Interface orientation masks, with the phone's values.
using OrientationMask = unsigned;
inline constexpr OrientationMask kOrientationMaskPortrait = 1u << 1;
inline constexpr OrientationMask kOrientationMaskPortraitUpsideDown = 1u << 2;
inline constexpr OrientationMask kOrientationMaskLandscapeRight = 1u << 3;
inline constexpr OrientationMask kOrientationMaskLandscapeLeft = 1u << 4;
inline constexpr OrientationMask kOrientationMaskAllButUpsideDown =
    kOrientationMaskPortrait | kOrientationMaskLandscapeRight | kOrientationMaskLandscapeLeft;

enum class InterfaceOrientation { portrait, portraitUpsideDown, landscapeRight, landscapeLeft };
OrientationMask orientationMaskOf(InterfaceOrientation orientation);

// Notification types, with the phone's values: badge, sound and alert together are 7.
inline constexpr unsigned kNotificationTypeBadge = 1u << 0;
inline constexpr unsigned kNotificationTypeSound = 1u << 1;
inline constexpr unsigned kNotificationTypeAlert = 1u << 2;

enum class ApplicationState { active, background };
enum class StatusBarStyle { dark, light };

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // The launch sequence; the app shows its first screen before it returns.
  virtual bool didFinishLaunching() = 0;
  // The app left the front. Default: nothing.
  virtual void didEnterBackground() {}
  // The app is coming back to the front. Default: nothing.
  virtual void willEnterForeground() {}
  // Orientations the window may take. Default: portrait only.
  virtual OrientationMask supportedInterfaceOrientations(Window&) { return kOrientationMaskPortrait; }
};

// Makes the app's delegate; the console and the test driver call it once the process
// is set up (clock, screen, documents folder), so the delegate may read those as it is made.
using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

class Application {
 public:
  static Application& shared();

  // Forgets everything process-wide of this layer (delegate, key window, alerts, sheets,
  // records, the screen size, the bar appearance, the notification centre's observers,
  // the keyboard manager, the user defaults read); tests call it in their set-up.
  void reset();

  // Launch: keeps the delegate for the life of the process and runs its launch sequence.
  bool launch(std::shared_ptr<ApplicationDelegate> delegate);
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

  // The key window (set by Window::makeKeyAndVisible); held for as long as it is key.
  std::shared_ptr<Window> keyWindow() const { return keyWindow_; }
  void setKeyWindow(std::shared_ptr<Window> window) { keyWindow_ = std::move(window); }

  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int n) { badge_ = n < 0 ? 0 : n; }

  // The folder the app keeps its files in (its store lives there). Empty until the app
  // binary or the test driver sets it.
  const std::filesystem::path& documentsPath() const { return documentsPath_; }
  void setDocumentsPath(std::filesystem::path path) { documentsPath_ = std::move(path); }

  // The app's own version text (the bundle's short version string).
  const std::string& versionString() const { return version_; }
  void setVersionString(std::string v) { version_ = std::move(v); }

  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle s) { statusBarStyle_ = s; }

  // Requests to the system, recorded in order.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  // Ends the process with `status` when the app binary installed an exit handler;
  // tests install none, so the request is only recorded.
  void requestExit(int status);
  const std::vector<int>& exitRequests() const { return exitRequests_; }
  void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }

  // Notification permission. Whether the system offers the newer user-notification
  // settings (true unless a test plays an older system).
  bool offersUserNotificationSettings() const { return offersUserNotificationSettings_; }
  void setOffersUserNotificationSettings(bool offers) { offersUserNotificationSettings_ = offers; }
  void registerUserNotificationSettings(unsigned types) { userNotificationTypes_ = types; }
  void registerForRemoteNotificationTypes(unsigned types) { remoteNotificationTypes_ = types; }
  const std::optional<unsigned>& registeredUserNotificationTypes() const { return userNotificationTypes_; }
  const std::optional<unsigned>& registeredRemoteNotificationTypes() const { return remoteNotificationTypes_; }

  // Life-cycle events that a person causes; they reach the delegate.
  ApplicationState applicationState() const { return state_; }
  void enterBackground();
  void enterForeground();

  // The orientation question: what the delegate allows for the key window (portrait
  // when there is no delegate or window).
  OrientationMask supportedInterfaceOrientations() const;
  // The phone is turned (by the person, or by the app forcing the device's
  // orientation): the device takes it at once; the interface follows when the
  // delegate and the top screen both allow it and the window's root lets itself rotate.
  InterfaceOrientation interfaceOrientation() const { return orientation_; }
  InterfaceOrientation deviceOrientation() const { return deviceOrientation_; }
  void rotateDevice(InterfaceOrientation to);

  // The alert and the action sheet on screen: the newest shown, or none.
  std::shared_ptr<AlertView> visibleAlert() const;
  std::shared_ptr<ActionSheet> visibleActionSheet() const;

 private:
  friend class AlertView;
  friend class ActionSheet;

  std::shared_ptr<ApplicationDelegate> delegate_;
  std::shared_ptr<Window> keyWindow_;
  int badge_ = 0;
  std::string version_;
  std::filesystem::path documentsPath_;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::dark;
  std::vector<std::string> openedURLs_;
  std::vector<int> exitRequests_;
  std::function<void(int)> exitHandler_;
  bool offersUserNotificationSettings_ = true;
  std::optional<unsigned> userNotificationTypes_;
  std::optional<unsigned> remoteNotificationTypes_;
  ApplicationState state_ = ApplicationState::active;
  InterfaceOrientation deviceOrientation_ = InterfaceOrientation::portrait;
  InterfaceOrientation orientation_ = InterfaceOrientation::portrait;
  // Shown alerts and sheets, oldest first; the phone shows the newest on top and
  // uncovers the older one when it goes.
  std::vector<std::shared_ptr<AlertView>> alerts_;
  std::vector<std::shared_ptr<ActionSheet>> sheets_;
};

}  // namespace platform
