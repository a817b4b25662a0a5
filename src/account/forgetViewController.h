#pragma once
// The password reset by SMS code, pushed from the sign-in screen: the bound phone
// number, "发送验证码" (every press sends a new code: no countdown, no lock), the code,
// the new password and the role, then "Safe_modPassOfsms.do". A reset pops back to
// the sign-in screen with the server's message over the window; the saved sign-ins
// keep the old password until the next sign-in rewrites them.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/Button.h"
#include "views/TextField.h"

class AppDelegate;

class forgetViewController : public platform::ViewController {
 public:
  static constexpr const char* kSendCodeEndpoint = "Face_sendSmsCaptcha.do";
  static constexpr const char* kResetEndpoint = "Safe_modPassOfsms.do";

  std::string className() const override { return "forgetViewController"; }

  // ---- Actions.
  // Pops without animation.
  void back();
  // Asks for a code to the typed number.
  void send();
  // The same as send; no control sends it.
  void send1();
  // A role button: both deselect, the tapped one takes the opposite of its former state.
  void choose(platform::Button& tapped);
  // Checks the phone, the code and the new password in that order, then requestSend.
  void sure();
  void requestSend();

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen
  std::shared_ptr<platform::TextField> tfPhone;
  std::shared_ptr<platform::TextField> tfCheckNum;
  std::shared_ptr<platform::TextField> tfPassWord;
  std::shared_ptr<platform::Button> teachter;
  std::shared_ptr<platform::Button> director;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void layoutPanel();
  void layoutButtons();
  void resignFields();
};
