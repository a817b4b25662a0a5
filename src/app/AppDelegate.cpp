/*
 * Runs the application's launch steps and answers the platform, the instant-messaging kit and the
 * delegate's own alerts. didFinishLaunching clears the session's classes and labels and makes the
 * HUD. It installs server hooks that reach the session and the sign-in road through a weak
 * pointer, then starts the kit with this object as its user, group and message source. After that
 * it runs the sign-in, map, version and share steps and asks for notification permission. Every
 * alert it shows carries a tag, and clickedButtonAtIndex switches on that tag to pick a retry.
 */
#include "app/AppDelegate.h"

#include <utility>

#include "app/KitKeys.h"
#include "controllers/KeyboardManager.h"
#include "core/DebugLog.h"
#include "media/ImageLoader.h"
#include "net/TRWeb.h"

namespace {

// Conversations whose unread messages count for the icon and for the chat tab's badge
// as the stacks and the Me menu set it: private, discussion, app service, public service
// and group.
const std::vector<int> kBadgeConversations = {
    platform::IMConversation::privateChat, platform::IMConversation::discussion,
    platform::IMConversation::appService, platform::IMConversation::publicService, platform::IMConversation::group};

}  // namespace

std::string AppDelegate::bundleVersion() { return POND_APP_VERSION; }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
  return std::dynamic_pointer_cast<AppDelegate>(platform::Application::shared().delegate());
}

AppDelegate::AppDelegate(Screens screens)
    : screens_(std::move(screens)),
      store_(std::make_unique<model::Store>(platform::Application::shared().documentsPath())),
      chatUsers_(std::make_shared<ChatUsers>(*store_)) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching() {
  auto& application = platform::Application::shared();
  // The build's version is used only when no version string has been set yet.
  if (application.versionString().empty()) application.setVersionString(bundleVersion());
  session_.setClasses({});
  session_.setLabels({});
  // The HUD is made only if absent, so one that is already set is kept.
  if (!hud) hud = std::make_shared<platform::ProgressHUD>();
  // Web pictures (faces, adverts) come through the loader, cached under the documents folder.
  platform::ImageLoader::installInDocuments();
  // The hooks go in before AutoLogin and the later steps, so requests those steps send can already
  // read the session id and reach backToSignIn.
  installServerHooks();
  startInstantMessaging();
  AutoLogin();
  creatMap();
  getVersion();
  initShark();
  platform::KeyboardManager::shared().setAllSwitches(true);
  askNotificationPermission();
  return true;
}

void AppDelegate::installServerHooks() {
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  TRWeb::Hooks hooks;
  // Gives none when the delegate is gone or no record is signed in; otherwise it gives the
  // record's session id.
  hooks.sessionId = [weak]() -> std::optional<std::string> {
    auto self = weak.lock();
    if (!self || !self->userInfo) return std::nullopt;
    return self->userInfo->sessionId;
  };
  hooks.hideHud = [weak] {
    if (auto self = weak.lock(); self && self->hud) self->hud->hide(true);
  };
  hooks.backToSignIn = [weak](TRWeb::Screen screen, std::optional<std::string> message) {
    if (auto self = weak.lock()) self->backToSignIn(std::move(screen), std::move(message));
  };
  TRWeb::share().setHooks(std::move(hooks));
}

void AppDelegate::startInstantMessaging() {
  // The user-info source reads this on the kit's thread; it is written once, here.
  chatUsers_->setPortraitBase(TRWeb::share().baseURL());
  auto& kit = platform::IMKit::shared();
  kit.start(kitkeys::kIMAppKey);
  // shared_from_this needs the delegate to be owned by a shared_ptr already; the kit gets the same
  // object as all three sources.
  auto self = shared_from_this();
  kit.setSources(std::static_pointer_cast<platform::IMUserInfoSource>(self),
                 std::static_pointer_cast<platform::IMGroupInfoSource>(self),
                 std::static_pointer_cast<platform::IMReceiveMessageListener>(self));
}

void AppDelegate::askNotificationPermission() {
  auto& application = platform::Application::shared();
  const unsigned types =
      platform::kNotificationTypeBadge | platform::kNotificationTypeSound | platform::kNotificationTypeAlert;
  // Uses the settings registration where the platform offers it, else remote-notification
  // registration, with the same badge, sound and alert types.
  if (application.offersUserNotificationSettings()) {
    application.registerUserNotificationSettings(types);
  } else {
    application.registerForRemoteNotificationTypes(types);
  }
}

void AppDelegate::didEnterBackground() {
  platform::Application::shared().setApplicationIconBadgeNumber(
      platform::IMKit::shared().unreadCount(kBadgeConversations));
}

platform::OrientationMask AppDelegate::supportedInterfaceOrientations(platform::Window&) {
  // Any value other than 1 gives portrait.
  return allowRotation == 1 ? platform::kOrientationMaskLandscapeRight : platform::kOrientationMaskPortrait;
}

std::vector<int> AppDelegate::badgeConversationTypes() { return kBadgeConversations; }

void AppDelegate::getUserInfo(const std::string& userId,
                              std::function<void(std::optional<platform::IMUserInfo>)> completion) {
  // Answers at once from the local store; an unknown id gives none.
  completion(chatUsers_->find(userId));
}

void AppDelegate::getGroupInfo(const std::string&,
                               std::function<void(std::optional<platform::IMGroupInfo>)> completion) {
  completion(std::nullopt);
}

void AppDelegate::onReceived(const platform::IMMessage&, int) {}

std::shared_ptr<platform::ViewController> AppDelegate::rootScreen() const {
  return window ? window->rootViewController() : nullptr;
}

void AppDelegate::showAlert(const std::string& message, const std::string& cancel, const std::string& other,
                            int tag) {
  auto alert = std::make_shared<platform::AlertView>("提示", message, weak_from_this(), cancel,
                                                     std::vector<std::string>{other});
  alert->setTag(tag);
  alert->show();
}

void AppDelegate::clickedButtonAtIndex(platform::AlertView& alert, int index) {
  switch (alert.tag()) {
    case kTagSignInAgain:
      if (index == 1) Login();
      return;
    case kTagVersion:
      // When the update is forced (is_compel non-zero), button 0 ends the app; otherwise button 1
      // opens the download link.
      if (is_compel != 0) {
        if (index == 0) platform::Application::shared().requestExit(0);
      } else if (index == 1) {
        platform::Application::shared().openURL(dl_url);
      }
      return;
    case kTagLabels:
      if (index == 1) requestLabelType();
      return;
    // Any other tag, kTagClassList included, retries the class list on button 1.
    default:
      if (index == 1) getClass();
      return;
  }
}
