#pragma once
// The security centre "安全中心", three pages on the segmented header: "更换手机" binds a
// new phone number, "验证码设置密码" sets a new password with an SMS code, and
// "旧密码更换" sets one with the old password. Codes always go to the session's own
// number (no countdown, no lock). A phone change signs the user out and brings the
// sign-in screen with "修改成功"; password changes leave the session and the saved
// sign-ins as they are.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TextField.h"

class AppDelegate;

class SafetyViewController : public platform::ViewController {
 public:
  SafetyViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kSendCodeEndpoint = "Face_sendSmsCaptcha.do";
  static constexpr const char* kPhoneEndpoint = "Safe_modPhoneNumber.do";
  static constexpr const char* kCodePasswordEndpoint = "Safe_modPassOfsms.do";
  static constexpr const char* kOldPasswordEndpoint = "Safe_modPass.do";

  std::string className() const override { return "SafetyViewController"; }

  // ---- Actions.
  // Pops with animation.
  void back();
  // Asks for a code to the session's number, at once (page 0; send1 on page 1).
  void send();
  void send1();
  // Page 0: the phone change.
  void sure();
  // Page 1: a new password by SMS code.
  void sure1cx();
  // Page 2: a new password with the old one.
  void sure2();

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen
  std::shared_ptr<ThreeBtn_zq> header;
  std::shared_ptr<platform::TextField> smsCaptcha;
  std::shared_ptr<platform::TextField> phone;
  std::shared_ptr<platform::TextField> smsCaptchas;
  std::shared_ptr<platform::TextField> password;
  std::shared_ptr<platform::TextField> oldPassword;
  std::shared_ptr<platform::TextField> onewPassword;

 protected:
  void viewDidLoad() override;

 private:
  // The white panel of page `page`, in the header's paging area.
  std::shared_ptr<platform::View> addPanel(int page);
  void addConfirm(platform::Point origin, const char* action, void (SafetyViewController::*run)());
  void layoutPhonePage();
  void layoutCodePasswordPage();
  void layoutOldPasswordPage();
  std::string sessionPhone() const;
  // Signs out of the instant-messaging kit and takes the road back to the sign-in screen.
  void signOutAfterPhoneChange();
};
