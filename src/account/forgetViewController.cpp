/*
 * Lays out the reset form in viewDidLoad: a white panel with the phone, code and new-password
 * fields, two role buttons and a confirm button. It then drives two requests. send checks the
 * phone and asks for a code. sure checks the phone, the code and the password length in turn and
 * passes to requestSend, which posts all four values. A failed check shows a toast and sends
 * nothing.
 */
#include "account/forgetViewController.h"

#include "account/FormParts.h"
#include "app/ScreenRequest.h"
#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"
#include "ui/BarItems.h"

void forgetViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(kPaleGrey);
  app = AppDelegate::shared();
  setTitle("忘记密码");
  // The back item holds the screen weakly, so it does not keep the screen alive.
  auto weak = weakThis<forgetViewController>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto self = weak.lock()) self->back();
  }));
  layoutPanel();
  layoutButtons();
}

// The sign-in screen hides the bar; this screen shows it again.
void forgetViewController::viewWillAppear(bool) { setPrefersNavigationBarHidden(false); }

void forgetViewController::layoutPanel() {
  const double W = platform::Screen::main().width();
  auto panel = std::make_shared<platform::View>(platform::Rect{0, 15, W, 150});
  panel->setBackgroundColor(platform::Color::white());

  // The phone field takes 1/1.8 of the screen width, and the send-code button is placed from that
  // field's frame.
  tfPhone = account::makeFormField({15, 10, W / 1.8, 30}, "请输入绑定的手机号码", platform::KeyboardType::numberPad);
  auto sendCode = account::makeSendCodeButton(tfPhone->frame());
  platform::onTap(*sendCode, this, "send:", &forgetViewController::send);
  tfCheckNum = account::makeFormField({15, 61, W - 30, 30}, "请输入验证码", platform::KeyboardType::numberPad);
  tfPassWord = account::makeFormField({15, 112, W - 30, 30}, "请输入新密码");

  panel->addSubview(tfPhone);
  panel->addSubview(sendCode);
  // The separators at y 50 and 101 fall between the fields at y 10, 61 and 112, which are 51
  // points apart.
  panel->addSubview(account::makeSeparator(50, W));
  panel->addSubview(tfCheckNum);
  panel->addSubview(account::makeSeparator(101, W));
  panel->addSubview(tfPassWord);
  view()->addSubview(panel);
}

void forgetViewController::layoutButtons() {
  auto weak = weakThis<forgetViewController>();
  auto roleAction = [weak](platform::Control& control) {
    if (auto self = weak.lock()) self->choose(static_cast<platform::Button&>(control));
  };
  teachter = account::makeRoleButton("老师", {0, 180, 60, 25});
  director = account::makeRoleButton("园长", {70, 180, 60, 25});
  teachter->addTarget(this, "choose:", roleAction);
  director->addTarget(this, "choose:", roleAction);
  // The director role starts selected, the same default as on the sign-in screen.
  director->setSelected(true);
  view()->addSubview(teachter);
  view()->addSubview(director);

  auto confirm = account::makeConfirmButton({15, 220});
  platform::onTap(*confirm, this, "sure:", &forgetViewController::sure);
  view()->addSubview(confirm);
}

void forgetViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(false);
}

// All three fields lose focus, so the keyboard closes before any toast or request.
void forgetViewController::resignFields() {
  tfPhone->resignFirstResponder();
  tfCheckNum->resignFirstResponder();
  tfPassWord->resignFirstResponder();
}

void forgetViewController::send() {
  resignFields();
  // Only a count equal to kPhoneLength passes; a shorter or longer number is rejected.
  if (account::characterCount(tfPhone->text()) != account::kPhoneLength) {
    app::toastOn(*this, "请输入11位手机号码");
    return;
  }
  // The loading look goes up before the code request is sent.
  app::loadingOn(*this, "正在发送验证码...");
  app::request(sharedThis<forgetViewController>(), kSendCodeEndpoint, {{"phone_number", tfPhone->text()}})
      .done([](forgetViewController& self, const std::string& message) { app::toastOn(self, message); });
}

void forgetViewController::send1() { send(); }

void forgetViewController::choose(platform::Button& tapped) { account::chooseRole(tapped, *teachter, *director); }

void forgetViewController::sure() {
  resignFields();
  if (account::characterCount(tfPhone->text()) != account::kPhoneLength) {
    app::toastOn(*this, "请输入11位手机号码");
    return;
  }
  // The code is only checked for being non-empty.
  if (tfCheckNum->text().empty()) {
    app::toastOn(*this, "请输入验证码");
    return;
  }
  // A password shorter than kPasswordMinimum is rejected; one of exactly that length passes.
  if (account::characterCount(tfPassWord->text()) < account::kPasswordMinimum) {
    app::toastOn(*this, "请输入6位以上密码");
    return;
  }
  requestSend();
}

// Back on the sign-in screen the toast must still show, so it goes over the window.
void forgetViewController::requestSend() {
  // The role is read from the teacher button's state at the moment of sending.
  const TRWeb::Params params{
      {"smsCaptcha", tfCheckNum->text()},
      {"login_password", tfPassWord->text()},
      {"phone_number", tfPhone->text()},
      {"roleType", account::roleTypeOf(*teachter)},
  };
  app::loadingOn(*this, "正在重置密码...");
  app::request(sharedThis<forgetViewController>(), kResetEndpoint, params)
      .done([](forgetViewController& self, const std::string& message) {
        // In the done handler the screen pops with animation before the toast goes up.
        if (auto nav = self.navigationController()) nav->popViewController(true);
        app::toastOverWindow(message);
      });
}
