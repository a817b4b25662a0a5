/*
 * Builds the sign-in screen in viewDidLoad: the logo, the input box with its account-list and
 * password-eye buttons, the role buttons, and the forget, sign-in and policy buttons.
 * viewWillAppear refills the fields from the saved sign-ins every time the screen appears. login
 * checks the fields and logingrequest posts them. signedIn stores the returned user in the
 * session, saves the sign-in and brings up the tab shell through bringTabShell. The account list
 * is a LoginView inside a showView overlay, and it writes back to the fields through a callback
 * that holds the box weakly.
 */
#include "account/loginViewController.h"

#include "account/FormParts.h"
#include "account/LoginView.h"
#include "account/SavedSignIns.h"
#include "account/forgetViewController.h"
#include "account/guanyuViewController.h"
#include "account/showView.h"
#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "model/RecordMapper.h"
#include "model/TRuserInfos.h"
#include "net/TRWeb.h"
#include "views/ImageView.h"
#include "views/TextUnits.h"

namespace {

const platform::Color kBackground = platform::Color::rgb(240, 240, 240);
const platform::Color kPolicyBlue = platform::Color::rgb(31, 36, 242);
const platform::Color kOrange{1.0, 0.5, 0.0, 1.0};  // the system orange
constexpr double kMargin = 30;
constexpr double kRoleFont = 13;
constexpr double kLoginFont = 20;
constexpr double kPolicyFont = 16;

}  // namespace

void loginViewController::viewDidLoad() {
  // app is set first because viewWillAppear, toast and the request path all read it.
  app = AppDelegate::shared();
  view()->setBackgroundColor(kBackground);
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);

  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  layoutLogo();

  bigView = std::make_shared<InputBoxTableViewCell>();
  // The input box starts 50 points above mid-screen, and the role buttons sit 50 points below
  // mid-screen.
  bigView->setFrame({kMargin, H / 2 - 50, W - 2 * kMargin, InputBoxTableViewCell::kHeight});
  bigView->setBorderWidth(0.5);
  bigView->setBorderColor(kBackground);
  platform::onTap(*bigView->choose, this, "chooseBtn:", &loginViewController::chooseBtn);
  platform::onTap(*bigView->LookPassBtn, this, "LookPassBtn:", &loginViewController::LookPassBtn);
  view()->addSubview(bigView);

  teachter = makeRoleButton("老师", {kMargin, H / 2 + 50, 60, 25});
  director = makeRoleButton("园长", {100, H / 2 + 50, 60, 25});
  // The director role starts selected.
  director->setSelected(true);
  layoutButtons();
}

// The logo keeps its picture's proportions at two thirds of the screen's width.
void loginViewController::layoutLogo() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  auto image = platform::Image::named("logo");
  const double width = W / 1.5;
  // The height follows the picture's aspect ratio. For example, on a 375-point screen the width is
  // 250, and a 600 by 300 picture gives a height of 125. A missing image or one of zero width gets
  // a height of 0.
  const double height = image && image->size.width > 0 ? width * image->size.height / image->size.width : 0;
  // x = W/6 centres the logo, since W/6 + 2W/3 + W/6 = W.
  auto logo = std::make_shared<platform::ImageView>(platform::Rect{W / 6, H / 5.5, width, height});
  logo->setImage(image);
  view()->addSubview(logo);
}

std::shared_ptr<platform::Button> loginViewController::makeRoleButton(const std::string& title, platform::Rect frame) {
  auto button = account::makeRoleButton(title, frame);
  auto weak = weakThis<loginViewController>();
  // The button holds the screen weakly, so it does not keep the screen alive.
  button->addTarget(this, "choose:", [weak](platform::Control& control) {
    if (auto self = weak.lock()) self->choose(static_cast<platform::Button&>(control));
  });
  view()->addSubview(button);
  return button;
}

void loginViewController::layoutButtons() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();

  auto forget =
      std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{W - 90, H / 2 + 50, 60, 25});
  forget->setTitle("忘记密码");
  forget->setTitleColor(platform::Color::lightGray());
  forget->titleLabel()->setFont(platform::Font::system(kRoleFont));
  platform::onTap(*forget, this, "forget", &loginViewController::forget);
  view()->addSubview(forget);

  auto signIn = std::make_shared<platform::Button>(
      platform::ButtonType::custom, platform::Rect{kMargin, bigView->frame().maxY() + 35, W - 2 * kMargin, 40});
  signIn->setTitle("登录");
  signIn->setBackgroundColor(kOrange);
  signIn->setCornerRadius(3);
  signIn->setClipsToBounds(true);
  signIn->titleLabel()->setFont(platform::Font::system(kLoginFont));
  platform::onTap(*signIn, this, "login", &loginViewController::login);
  view()->addSubview(signIn);

  auto policy = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                   platform::Rect{28, signIn->frame().maxY() + 15, 100, 20});
  policy->setTitle("《隐私政策》");
  policy->setTitleColor(kPolicyBlue);
  policy->titleLabel()->setFont(platform::Font::system(kPolicyFont));
  platform::onTap(*policy, this, "onTap", &loginViewController::onTap);
  view()->addSubview(policy);
}

void loginViewController::forget() {
  if (auto nav = navigationController()) nav->pushViewController(std::make_shared<forgetViewController>(), true);
}

// The privacy policy page.
void loginViewController::onTap() {
  auto page = std::make_shared<guanyuViewController>();
  // In guanyuViewController::pageFor, index 3 is the privacy policy page.
  page->index = 3;
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

// Every time: the bar hides, the saved sign-ins reload and row 0 fills both fields
// (the role stays as the person left it).
void loginViewController::viewWillAppear(bool) {
  setPrefersNavigationBarHidden(true);
  auto delegate = app.lock();
  // Without a delegate the list is empty. An empty list leaves the fields as they were.
  phones = delegate ? delegate->store().findAll<TRLogin>() : std::vector<TRLogin>{};
  if (!phones.empty()) {
    // A missing phone or password is written as "".
    bigView->UserName->setText(phones.front().phone.value_or(""));
    bigView->PassWord->setText(phones.front().pass.value_or(""));
  }
}

void loginViewController::choose(platform::Button& tapped) { account::chooseRole(tapped, *teachter, *director); }

// Before the role buttons exist the role type is "3".
std::string loginViewController::roleType() const { return teachter ? account::roleTypeOf(*teachter) : "3"; }

void loginViewController::LookPassBtn() {
  auto& field = *bigView->PassWord;
  field.setSecureTextEntry(!field.isSecureTextEntry());
  // The eye button is selected while the password shows as plain text.
  bigView->LookPassBtn->setSelected(!field.isSecureTextEntry());
}

void loginViewController::chooseBtn() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  auto list = std::make_shared<LoginView>(
      platform::Rect{kMargin, H / 2, W - 2 * kMargin, LoginView::heightFor(phones.size())}, phones);
  // The callback holds the input box weakly, so the list does not keep it alive.
  std::weak_ptr<InputBoxTableViewCell> box = bigView;
  list->Pass = [box](const std::string& phone, const std::string& pass) {
    if (auto fields = box.lock()) {
      fields->UserName->setText(phone);
      fields->PassWord->setText(pass);
    }
  };
  auto overlay = showView::make(view()->bounds(), list);
  list->show = overlay;
  view()->addSubview(overlay);
}

void loginViewController::toast(const std::string& text) {
  // The toast goes through the delegate's hud over this view. Nothing shows once the delegate is
  // gone.
  if (auto delegate = app.lock()) delegate->havenotext(delegate->hud, text, view());
}

// The length is counted as the phone counts a text's length: in UTF-16 code units.
void loginViewController::login() {
  // Anything other than exactly kPhoneLength units is rejected. The password below only has to be
  // non-empty.
  if (platform::utf16Length(bigView->UserName->text()) != kPhoneLength) {
    toast("请输入11位手机号码");
    return;
  }
  if (bigView->PassWord->text().empty()) {
    toast("请输入密码");
    return;
  }
  logingrequest();
}

// What was sent is what gets saved, whatever the fields hold when the reply comes.
void loginViewController::logingrequest() {
  auto delegate = app.lock();
  // Without a delegate nothing is sent.
  if (!delegate) return;
  TRLogin sent;
  sent.phone = bigView->UserName->text();
  sent.pass = bigView->PassWord->text();
  // The role is read at the moment of sending.
  sent.roleType = roleType();
  const TRWeb::Params params{
      {"phone_number", *sent.phone},
      {"login_password", *sent.pass},
      {"roleType", *sent.roleType},
  };
  app::request(sharedThis<loginViewController>(), kEndpoint, params)
      .loading("正在登录...")
      .reply([sent](loginViewController& self, const platform::Json& root, const std::string&) {
        self.signedIn(root, sent);
      });
}

void loginViewController::signedIn(const platform::Json& root, const TRLogin& sent) {
  auto delegate = app.lock();
  if (!delegate) return;
  // A reply that is not a non-empty array whose first element is an object counts as a server
  // error.
  const bool hasUser = root.is_array() && !root.empty() && root.front().is_object();
  if (!hasUser) {
    toast("服务器异常");
    return;
  }
  const platform::Json& user = root.front();

  // The delegate's hud is hidden only once a user has been found.
  if (delegate->hud) delegate->hud->hide(true);
  bigView->UserName->resignFirstResponder();
  bigView->PassWord->resignFirstResponder();

  // signIn must come first, because the token on the lines below is read from delegate->userInfo.
  delegate->session().signIn(model::mapRecord<TRuserInfos>(user));
  delegate->getClass();
  delegate->sharedParleyToken(delegate->userInfo->token.value_or(""));
  // Label types are requested only when none are loaded yet.
  if (delegate->labelArray.empty()) delegate->requestLabelType();

  TRLogin saved = sent;
  // dict holds the user record as compact JSON. With the replace handler, invalid UTF-8 is
  // replaced instead of making dump throw.
  saved.dict = user.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  // The saved sign-in is what was sent, plus the user record.
  account::rememberSignIn(delegate->store(), saved);

  bringTabShell(*delegate);
}

// Over a tab shell (brought back by a sign-out or an expiry) the old shell goes with
// this screen's presentation and a new one becomes the root; over the launch-time
// stack the new shell is presented, and a later sign-out uncovers this screen again.
void loginViewController::bringTabShell(AppDelegate& delegate) {
  auto window = delegate.window;
  // Which branch runs depends only on whether the window's root is a TabBarController.
  if (window && std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController())) {
    // The old shell is switched to its first tab before the dismiss.
    if (delegate.myTabar) delegate.myTabar->setSelectedIndex(0);
    std::weak_ptr<AppDelegate> weakApp = app;
    // The new shell is built only after the dismiss finishes, and nothing happens if the delegate
    // or its window is gone by then.
    dismissViewController(true, [weakApp] {
      auto owner = weakApp.lock();
      if (!owner || !owner->window) return;
      owner->myTabar = owner->makeTabShell();
      owner->window->setRootViewController(owner->myTabar);
    });
    return;
  }
  // The new shell is kept in myTabar before it is presented.
  delegate.myTabar = delegate.makeTabShell();
  presentViewController(delegate.myTabar, true);
}
