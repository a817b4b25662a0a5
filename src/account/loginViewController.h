#pragma once
// The sign-in screen: phone, password and role, the saved accounts in a drop-down
// list, "Safe_userLogin.do", and on success the session, the saved sign-ins and a new
// tab shell. It is the root of a navigation stack wherever it shows, with the
// navigation bar hidden.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "account/InputBoxTableViewCell.h"
#include "controllers/ViewController.h"
#include "core/Json.h"
#include "model/TRLogin.h"
#include "views/Button.h"

class AppDelegate;

class loginViewController : public platform::ViewController {
 public:
  static constexpr const char* kEndpoint = "Safe_userLogin.do";
  static constexpr std::size_t kPhoneLength = 11;

  std::string className() const override { return "loginViewController"; }

  // ---- Actions.
  // A role button: both deselect, the tapped one takes the opposite of its former state.
  void choose(platform::Button& tapped);
  // Shows the password when hidden, hides it when shown.
  void LookPassBtn();
  // Opens the saved-account list over the whole screen.
  void chooseBtn();
  // Checks the input, then signs in.
  void login();
  void logingrequest();
  // Pushes the password reset.
  void forget();
  // Pushes the privacy policy page.
  void onTap();

  // "2" while "老师" is selected, else "3".
  std::string roleType() const;

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that owns this screen
  std::vector<TRLogin> phones;
  std::shared_ptr<InputBoxTableViewCell> bigView;
  std::shared_ptr<platform::Button> teachter;
  std::shared_ptr<platform::Button> director;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void layoutLogo();
  void layoutButtons();
  std::shared_ptr<platform::Button> makeRoleButton(const std::string& title, platform::Rect frame);
  void toast(const std::string& text);
  void signedIn(const platform::Json& root, const TRLogin& sent);
  void bringTabShell(AppDelegate& delegate);
};
