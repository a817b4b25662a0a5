/*
 * Builds the security centre as three side-by-side pages in the scroll area of the segmented
 * header. Page n sits at x n·W and holds a white 100-point panel of form fields, with a confirm
 * button below it. Buttons reach the screen through weak captures, so the controls don't keep it
 * alive. Each confirm checks its fields in order and stops at the first failure with a toast.
 * Otherwise it shows the loading look and sends its endpoint.
 */
#include "account/SafetyViewController.h"

#include "account/FormParts.h"
#include "app/ScreenRequest.h"
#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "views/Label.h"
#include "ui/Palette.h"
#include "ui/BarItems.h"

namespace {

constexpr double kPanelHeight = 100;

}  // namespace

void SafetyViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  setTitle("安全中心");
  // The weak capture keeps the back bar item from holding the screen.
  auto weak = weakThis<SafetyViewController>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));
  if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);

  // The screen follows no page changes, so the header has no delegate.
  header = std::make_shared<ThreeBtn_zq>(view()->bounds(),
                                         std::vector<std::string>{"更换手机", "验证码设置密码", "旧密码更换"});
  header->scr->setBackgroundColor(kPaleGrey);
  view()->addSubview(header);
  layoutPhonePage();
  layoutCodePasswordPage();
  layoutOldPasswordPage();
}

std::shared_ptr<platform::View> SafetyViewController::addPanel(int page) {
  const double W = platform::Screen::main().width();
  // On a 375-point screen page 1's panel sits at x 375, so each panel shows when its page is
  // scrolled into view.
  auto panel = std::make_shared<platform::View>(platform::Rect{page * W, 0, W, kPanelHeight});
  panel->setBackgroundColor(platform::Color::white());
  header->scr->addSubview(panel);
  return panel;
}

void SafetyViewController::addConfirm(platform::Point origin, const char* action,
                                      void (SafetyViewController::*run)()) {
  auto confirm = account::makeConfirmButton(origin);
  auto weak = weakThis<SafetyViewController>();
  // run is a member pointer called on the locked screen, so a tap that comes after the screen has
  // gone does nothing.
  confirm->addTarget(this, action, [weak, run](platform::Control&) {
    if (auto screen = weak.lock()) ((*screen).*run)();
  });
  header->scr->addSubview(confirm);
}

void SafetyViewController::layoutPhonePage() {
  const double W = platform::Screen::main().width();
  auto panel = addPanel(0);
  // The fields sit at y 10 and 61 with a separator at 50; the send-code button is placed from the
  // code field's frame.
  smsCaptcha = account::makeFormField({15, 10, W / 1.8, 30}, "请输入验证码", platform::KeyboardType::numberPad);
  auto sendCode = account::makeSendCodeButton(smsCaptcha->frame());
  platform::onTap(*sendCode, this, "send:", &SafetyViewController::send);
  phone = account::makeFormField({15, 61, W / 1.8, 30}, "请输入新手机号码", platform::KeyboardType::numberPad);
  panel->addSubview(smsCaptcha);
  panel->addSubview(sendCode);
  panel->addSubview(account::makeSeparator(50, W));
  panel->addSubview(phone);

  // The note spans only page 0's width, just under its 100-point panel, and its text shrinks to
  // fit.
  auto note = std::make_shared<platform::Label>(platform::Rect{0, 105, W, 25});
  note->setText("(你的手机号码为登录账号,更换手机后请以新手机号码来登录)");
  note->setTextColor(platform::Color::lightGray());
  note->setFont(platform::Font::system(12));
  note->setTextAlignment(platform::TextAlignment::center);
  note->setAdjustsFontSizeToFitWidth(true);
  header->scr->addSubview(note);
  addConfirm({15, 135}, "sure:", &SafetyViewController::sure);
}

void SafetyViewController::layoutCodePasswordPage() {
  const double W = platform::Screen::main().width();
  auto panel = addPanel(1);
  smsCaptchas = account::makeFormField({15, 10, W / 1.8, 30}, "请输入验证码", platform::KeyboardType::numberPad);
  auto sendCode = account::makeSendCodeButton(smsCaptchas->frame());
  platform::onTap(*sendCode, this, "send1:", &SafetyViewController::send1);
  password = account::makeFormField({15, 61, W / 1.8, 30}, "请输入新密码");
  panel->addSubview(smsCaptchas);
  panel->addSubview(sendCode);
  panel->addSubview(account::makeSeparator(50, W));
  panel->addSubview(password);
  // Pages 1 and 2 have no note, so their confirm buttons sit at y 110 instead of 135.
  addConfirm({W + 15, 110}, "sure1cx:", &SafetyViewController::sure1cx);
}

void SafetyViewController::layoutOldPasswordPage() {
  const double W = platform::Screen::main().width();
  auto panel = addPanel(2);
  // The old-password field runs the page width less 15 points on each side; the new one keeps the
  // shorter W/1.8 width.
  oldPassword = account::makeFormField({15, 10, W - 30, 30}, "请输入旧密码");
  onewPassword = account::makeFormField({15, 61, W / 1.8, 30}, "请输入新密码");
  panel->addSubview(oldPassword);
  panel->addSubview(account::makeSeparator(50, W));
  panel->addSubview(onewPassword);
  addConfirm({2 * W + 15, 110}, "sure2:", &SafetyViewController::sure2);
}

void SafetyViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

std::string SafetyViewController::sessionPhone() const {
  auto delegate = app.lock();
  // Returns empty when the delegate or its session record is gone, or when the record has no
  // number.
  return delegate && delegate->userInfo ? delegate->userInfo->phone_number.value_or("") : "";
}

// No check and no loading look: the code goes to the number the account is bound to.
void SafetyViewController::send() {
  app::request(sharedThis<SafetyViewController>(), kSendCodeEndpoint, {{"phone_number", sessionPhone()}})
      .done([](SafetyViewController& screen, const std::string& message) { app::toastOn(screen, message); });
}

// Both pages ask for a code to the same session number, so page 1's button sends exactly what page
// 0's does.
void SafetyViewController::send1() { send(); }

void SafetyViewController::sure() {
  // The new number is checked before the code, so when both are wrong only the phone toast shows.
  if (account::characterCount(phone->text()) != account::kPhoneLength) {
    app::toastOn(*this, "请输入11位手机号码");
    return;
  }
  if (smsCaptcha->text().empty()) {
    app::toastOn(*this, "请输入验证码");
    return;
  }
  app::loadingOn(*this, "正在更换手机绑定...");
  // On success the reply's message is not used and the screen goes straight to the sign-out path.
  app::request(sharedThis<SafetyViewController>(), kPhoneEndpoint, {{"smsCaptcha", smsCaptcha->text()}, {"phone_number", phone->text()}})
      .done([](SafetyViewController& screen, const std::string&) { screen.signOutAfterPhoneChange(); });
}

// The loading look stays up: the toast after the transition takes it over.
void SafetyViewController::signOutAfterPhoneChange() {
  // Nothing happens when the delegate is gone.
  if (auto delegate = app.lock()) delegate->backToSignIn(shared_from_this(), "修改成功");
}

void SafetyViewController::sure1cx() {
  if (smsCaptchas->text().empty()) {
    app::toastOn(*this, "请输入验证码");
    return;
  }
  // The new password must be at least kPasswordMinimum characters. The session number is sent
  // along because this page has no phone field.
  if (account::characterCount(password->text()) < account::kPasswordMinimum) {
    app::toastOn(*this, "请输入6位以上密码");
    return;
  }
  app::loadingOn(*this, "正在修改密码...");
  app::request(sharedThis<SafetyViewController>(), kCodePasswordEndpoint, {{"smsCaptcha", smsCaptchas->text()}, {"login_password", password->text()}, {"phone_number", sessionPhone()}})
      .done([](SafetyViewController& screen, const std::string& message) { app::toastOn(screen, message); });
}

void SafetyViewController::sure2() {
  // A short old or new password gives the same toast, and nothing compares the two values.
  if (account::characterCount(oldPassword->text()) < account::kPasswordMinimum ||
      account::characterCount(onewPassword->text()) < account::kPasswordMinimum) {
    app::toastOn(*this, "请输入6位以上密码");
    return;
  }
  app::loadingOn(*this, "正在修改密码...");
  app::request(sharedThis<SafetyViewController>(), kOldPasswordEndpoint, {{"old_password", oldPassword->text()}, {"new_password", onewPassword->text()}})
      .done([](SafetyViewController& screen, const std::string& message) { app::toastOn(screen, message); });
}
