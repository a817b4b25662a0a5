// The launch-time sign-in roads: the automatic sign-in, the re-sign-in from its alert,
// and what a new session starts (the kit's connection, the classes, the labels).
#include <utility>

#include "app/AppDelegate.h"
#include "app/SessionReply.h"
#include "core/DebugLog.h"
#include "core/PercentEscape.h"
#include "model/RecordMapper.h"
#include "model/TRLogin.h"
#include "net/TRWeb.h"

namespace {

constexpr const char* kServerFault = "服务器异常";
constexpr const char* kSignInFailed = "自动登录失败,请重新登录";

// Escaped as a query value; a missing field goes as an empty value.
std::string valueOf(const model::Text& text) {
  return platform::escapeQueryComponent(text.value_or(""), platform::QueryPart::value);
}

// The address of the automatic sign-in, its values escaped so that a password holding
// "&", "#" or a space reaches the server whole.
std::string signInAddress(const TRLogin& saved) {
  return TRWeb::share().get("Safe_userLogin.do") + "?phone_number=" + valueOf(saved.phone) +
         "&login_password=" + valueOf(saved.pass) + "&roleType=" + valueOf(saved.roleType);
}

}  // namespace

// Builds the window and picks its first root. With no saved login it shows the sign-in stack;
// otherwise it signs in synchronously with the first saved row. A reply without a session, or a
// refusal, falls back to sign-in with a toast. The window is made key and visible only after the
// request call returns.
void AppDelegate::AutoLogin() {
  window = std::make_shared<platform::Window>();
  window->setBackgroundColor(platform::Color::clear());
  auto saved = store().findAll<TRLogin>();
  if (saved.empty()) {
    showSignInAsRoot(std::nullopt);
  } else {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    TRWeb::share().sendURLsynchronous(
        signInAddress(saved.front()),
        [weak](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
          auto self = weak.lock();
          if (!self) return;
          auto session = sessionFromReply(root);
          if (!session) {
            self->showSignInAsRoot(kServerFault);
            return;
          }
          // The session is recorded before showTabShellAsRoot builds the screens, and startSession
          // runs once that root is set.
          self->session_.signIn(*session);
          self->showTabShellAsRoot();
          self->startSession(*session);
        },
        [weak](const platform::Json&, const std::optional<std::string>& message, std::int32_t) {
          if (auto self = weak.lock()) self->showSignInAsRoot(message.value_or(kServerFault));
        },
        [weak] {
          auto self = weak.lock();
          if (!self) return;
          // A transport error offers the re-sign-in alert and still shows the tab shell, with no
          // session recorded.
          self->showSignInAgainAlert();
          self->showTabShellAsRoot();
        });
  }
  window->makeKeyAndVisible();
}

// Re-signs in with the first saved row while the loading look covers the window. Success records
// the session but keeps the current root in place.
void AppDelegate::Login() {
  auto saved = store().findAll<TRLogin>();
  if (saved.empty()) {
    showSignInAsRoot(std::nullopt);
    return;
  }
  const TRLogin& newest = saved.front();
  TRWeb::Params params{{"phone_number", newest.phone.value_or("")},
                       {"login_password", newest.pass.value_or("")},
                       {"roleType", newest.roleType.value_or("")}};
  havetextlongImage(hud, "正在登录...", window);
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  TRWeb::share().sendURL(
      "Safe_userLogin.do", params, rootScreen(),
      [weak](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
        auto self = weak.lock();
        if (!self) return;
        self->hud->hide(true);
        auto session = sessionFromReply(root);
        if (!session) {
          self->showSignInAsRoot(kServerFault);
          return;
        }
        self->session_.signIn(*session);
        self->startSession(*session);
        // The screens were built without a session: they show the new one now.
        self->session_.announceChange(self.get());
      },
      [weak](const platform::Json&, const std::optional<std::string>& message, std::int32_t) {
        // There is no explicit hide here: the refusal toast reuses the same HUD and replaces the
        // loading look.
        if (auto self = weak.lock()) self->showSignInAsRoot(message.value_or(kServerFault));
      },
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Hides the loading look and offers the same sign-in alert again.
        self->hud->hide(true);
        self->showSignInAgainAlert();
      });
}

// Starts the three things a new session needs: the chat kit's connection with the token (empty
// when the session has none), the class list and the label list.
void AppDelegate::startSession(const TRuserInfos& session) {
  sharedParleyToken(session.token.value_or(""));
  getClass();
  requestLabelType();
}

void AppDelegate::showSignInAgainAlert() { showAlert(kSignInFailed, "取消", "确定", kTagSignInAgain); }

// When a toast is given, it is shown over the window before the sign-in stack replaces the root.
void AppDelegate::showSignInAsRoot(const std::optional<std::string>& toast) {
  if (toast) havenotext(hud, *toast, window);
  window->setRootViewController(makeSignInStack(kLaunchSignInTitleSize));
}

void AppDelegate::showTabShellAsRoot() {
  myTabar = makeTabShell();
  window->setRootViewController(myTabar);
}

void AppDelegate::sharedParleyToken(const std::string& token) {
  // The entry is made here, on this thread: the kit calls back on a thread of its own.
  std::optional<platform::IMUserInfo> me;
  // Without userInfo the connection still opens, but no current user is set in the kit.
  if (userInfo) {
    // A missing id, name or face gives an empty string; the picture URL is the server's base URL
    // followed by the face path.
    me = platform::IMUserInfo{userInfo->myId().value_or(""), userInfo->myName().value_or(""),
                              TRWeb::share().baseURL() + userInfo->myFace().value_or("")};
  }
  platform::IMKit::shared().connect(
      token,
      [me](const std::string&) {
        if (!me) return;
        auto& kit = platform::IMKit::shared();
        kit.setCurrentUserInfo(*me);
        kit.refreshUserInfoCache(*me, me->userId);
      },
      [](int code) { platform::debugLog("instant messaging: connect failed with " + std::to_string(code)); },
      [] {});
}

// Teachers skip the class list. Others get the stored classes at once, and on success the server's
// list replaces them. A refusal silently keeps the stored classes, and a transport error shows an
// alert tagged kTagClassList.
void AppDelegate::getClass() {
  if (userInfo && userInfo->isTeacher()) return;
  session_.setClasses(store().findAll<TRClass>());
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  TRWeb::share().sendURL(
      "Class_getClassList.do", {}, nullptr,
      [weak](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
        if (auto self = weak.lock()) self->session_.setClasses(model::mapRecords<TRClass>(root));
      },
      [](const platform::Json&, const std::optional<std::string>&, std::int32_t) {},
      [weak] {
        if (auto self = weak.lock()) self->showAlert("获取班级信息失败,请重试", "取消", "确定", kTagClassList);
      });
}

// Loads the label list with the root screen passed to the client. A refusal is silent, and a
// transport error shows an alert tagged kTagLabels.
void AppDelegate::requestLabelType() {
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  TRWeb::share().sendURL(
      "Growth_getEvaluateLabelList.do", {}, rootScreen(),
      [weak](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
        // A reload replaces the list: appending would offer every label twice.
        if (auto self = weak.lock()) self->session_.setLabels(model::mapRecords<TRLabel>(root));
      },
      [](const platform::Json&, const std::optional<std::string>&, std::int32_t) {},
      [weak] {
        if (auto self = weak.lock()) self->showAlert("获取标签失败", "取消", "确认", kTagLabels);
      });
}
