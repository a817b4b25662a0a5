#pragma once
// The application delegate: the app's hub for the life of the process. It builds the
// window, signs in again with the newest saved sign-in before the first screen shows,
// hands out the session (the record, the director's classes, the labels), owns the
// one HUD of the whole app, connects the instant-messaging kit and answers its user-info
// questions, checks the version, registers the map and share kits, and turns the
// answers to its own alerts into retries.
//
// The HUD helpers offer the three looks every screen shows the HUD in: a loading
// picture, a spinner and a one-second toast. The HUD moves to the view each look is
// shown in, so a look shown while another is up takes it over, a toast's pending hide
// included.
//
// Screens reach it through AppDelegate::shared() and keep it in a field `app`.
//
// It lies below every feature: the two screens it shows but cannot know (the tab
// shell and the sign-in stack) come from factories the shell hands it when it is made.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/AlertView.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/ProgressHUD.h"
#include "controllers/TabBarController.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "app/ChatUsers.h"
#include "kits/IMKit.h"
#include "kits/MapKit.h"
#include "app/Session.h"
#include "model/Store.h"
#include "views/View.h"

class AppDelegate : public platform::ApplicationDelegate,
                    public platform::AlertViewDelegate,
                    public platform::IMUserInfoSource,
                    public platform::IMGroupInfoSource,
                    public platform::IMReceiveMessageListener,
                    public platform::MapGeneralListener,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  static constexpr double kToastSeconds = 1.0;
  static constexpr int kLoadingFrames = 12;
  static constexpr double kLoadingCycleSeconds = 1.0;

  // Alert tags the alert handler dispatches on.
  static constexpr int kTagClassList = 0;
  static constexpr int kTagSignInAgain = 1;
  static constexpr int kTagVersion = 100;
  static constexpr int kTagLabels = 102;

  // The app's own version text, the build's project version ("1.0.0").
  static std::string bundleVersion();

  // The application's delegate, or none before launch (or for another delegate).
  static std::shared_ptr<AppDelegate> shared();

  // The sign-in stack's title size on the launch road and on the road back.
  static constexpr double kLaunchSignInTitleSize = 20;
  static constexpr double kReturnSignInTitleSize = 17;

  // The screens the delegate shows and the layers above it make.
  struct Screens {
    // A new tab shell, for every sign-in.
    std::function<std::shared_ptr<platform::TabBarController>()> tabShell;
    // A new sign-in screen at the root of a navigation stack of its own, its bar title
    // in `titleSize` points.
    std::function<std::shared_ptr<platform::NavigationController>(double titleSize)> signInStack;
    // A screen of a feature by its class name ("ClassAddressBookViewController"), for
    // a screen of one feature that opens another's; none for a name it does not know.
    std::function<std::shared_ptr<platform::ViewController>(const std::string& name)> featureScreen;
  };

  // Posted (object: the delegate) when the session record changes under screens that
  // are already built: a sign-in from the retry alert.
  static constexpr const char* kSessionChangedNotification = Session::kChangedNotification;

  // Opens the local store in the application's documents folder (set before the
  // delegate is made).
  explicit AppDelegate(Screens screens);
  ~AppDelegate() override;

  // ---- The application's questions.
  bool didFinishLaunching() override;
  // The icon badge becomes the unread count of private, discussion, group, app-service
  // and public-service conversations.
  void didEnterBackground() override;
  // Landscape right only when allowRotation is 1, else portrait only.
  platform::OrientationMask supportedInterfaceOrientations(platform::Window& window) override;

  // ---- The launch steps and the roads that sign in again.
  // Builds the window, signs in with the newest saved sign-in or shows the sign-in
  // screen, and makes the window key and visible.
  void AutoLogin();
  // Signs in again with the newest saved sign-in, with "正在登录..." over the window.
  void Login();
  // Connects the instant-messaging kit with `token`; once connected, the kit's
  // current-user entry and its cached entry become the signed-in user's.
  void sharedParleyToken(const std::string& token);
  // A director's classes: the stored ones at once, then the server's list in their
  // place. Teachers have none.
  void getClass();
  // The evaluation labels; a successful load replaces the list.
  void requestLabelType();
  void creatMap();
  void getVersion();
  // The update alert with `prompt`: forced ("确认" ends the app) or optional
  // ("确定" opens dl_url).
  void alew1(const std::string& prompt);
  void initShark();

  // ---- The one road back to the sign-in screen (an expired session, sign-out, a
  // change of the bound phone): a new sign-in screen shows and then `toast`, if any.
  // When the window's root is the tab shell, `screen` presents it (or the top-most
  // presented screen when `screen` is none or off screen); otherwise the tab shell
  // that covers the first sign-in screen is dismissed. It first signs out of the
  // instant-messaging kit, which ends the kit's session wholly, and clears the chat
  // tab's badge.
  void backToSignIn(std::shared_ptr<platform::ViewController> screen, std::optional<std::string> toast);

  // ---- HUD helpers.
  // A text toast in the default dark box; it hides itself 1 second after it shows.
  void havenotext(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                  const std::shared_ptr<platform::View>& view);
  // A spinner with the text in the default dark box, until the caller hides it.
  void havetextlong(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                    const std::shared_ptr<platform::View>& view);
  // The loading look: the pictures "z1" to "z12" cycling once a second without end
  // above the text in black, without a box, until the caller hides it.
  void havetextlongImage(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                         const std::shared_ptr<platform::View>& view);

  // The conversation types whose unread messages the icon counts, and the chat tab's
  // badge as the stacks and the Me menu set it: private, discussion, app service, public
  // service and group (the chat list itself counts system conversations too).
  static std::vector<int> badgeConversationTypes();

  std::shared_ptr<platform::TabBarController> makeTabShell() const { return screens_.tabShell(); }
  std::shared_ptr<platform::NavigationController> makeSignInStack(double titleSize) const {
    return screens_.signInStack(titleSize);
  }
  std::shared_ptr<platform::ViewController> makeFeatureScreen(const std::string& name) const {
    return screens_.featureScreen ? screens_.featureScreen(name) : nullptr;
  }

  // The one local store; callable from any thread.
  model::Store& store() { return *store_; }
  // The chat users the app knows; the only writer of their rows. Any thread.
  ChatUsers& chatUsers() { return *chatUsers_; }
  // The session, which the sign-in roads and the profile screens change.
  Session& session() { return session_; }

  // ---- Delegate answers to the kits and alerts.
  void clickedButtonAtIndex(platform::AlertView& alert, int index) override;
  // The chat users' entry, from the store only; may run on the kit's own thread.
  void getUserInfo(const std::string& userId,
                   std::function<void(std::optional<platform::IMUserInfo>)> completion) override;
  // The app has no group data: every group is unknown.
  void getGroupInfo(const std::string& groupId,
                    std::function<void(std::optional<platform::IMGroupInfo>)> completion) override;
  // Messages are the chat tab's business; the delegate only listens.
  void onReceived(const platform::IMMessage& message, int left) override;
  void onGetNetworkState(int error) override;
  void onGetPermissionState(int error) override;

  // ---- State, for the life of the process.
 private:
  Session session_;

 public:
  // What screens read of the session, under their old names.
  const std::optional<TRuserInfos>& userInfo = session_.record();
  const std::vector<TRClass>& classArray = session_.classes();
  const std::vector<TRLabel>& labelArray = session_.labels();
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::TabBarController> myTabar;
  // The one HUD of the app; made at launch, never replaced.
  std::shared_ptr<platform::ProgressHUD> hud;
  int allowRotation = 0;
  std::string dl_url;
  int is_compel = 0;

 private:
  void installServerHooks();
  void startInstantMessaging();
  void askNotificationPermission();
  // The sign-in reply's first row became the session: connect and load what it needs.
  void startSession(const TRuserInfos& session);
  void showSignInAgainAlert();
  void showSignInAsRoot(const std::optional<std::string>& toast);
  void showTabShellAsRoot();
  void showAlert(const std::string& message, const std::string& cancel, const std::string& other, int tag);
  // The calling screen for launch-time requests: the window's root.
  std::shared_ptr<platform::ViewController> rootScreen() const;

  Screens screens_;
  std::unique_ptr<model::Store> store_;
  std::shared_ptr<ChatUsers> chatUsers_;
};
