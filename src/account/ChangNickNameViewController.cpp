/*
 * Builds the nickname screen and sends the change. viewDidLoad keeps a weak link to the app
 * delegate and calls creatUI, which puts the back and "保存" items on the bar and a grouped table
 * whose one row carries the text field. sendNick checks the field's length and posts it under the
 * key of the user's role; once the request is done, saved updates the session, tells the opener
 * and pops the screen.
 */
#include "account/ChangNickNameViewController.h"

#include "account/FormParts.h"
#include "app/ScreenRequest.h"
#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"
#include "ui/BarItems.h"

void ChangNickNameViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::rgb(210, 210, 210));
  app = AppDelegate::shared();
  setTitle("昵称");
  creatUI();
}

void ChangNickNameViewController::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // The bar items capture a weak pointer, so they do not keep the screen alive after it is popped.
  std::weak_ptr<ChangNickNameViewController> weak = sharedThis<ChangNickNameViewController>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));
  auto save = platform::BarButtonItem::withTitle("保存", [weak] {
    if (auto screen = weak.lock()) screen->sendNick();
  });
  save->setStyle(platform::BarButtonItemStyle::plain);
  save->setTintColor(platform::Color::white());
  navigationItem().setRightBarButtonItem(save);

  tf = std::make_shared<platform::TextField>(platform::Rect{15, 0, W - 30, 44});
  tf->setBorderStyle(platform::BorderStyle::none);
  tf->setClearButtonMode(platform::ClearButtonMode::always);
  tf->setTestId(kFieldTestId);
  // An empty nickname shows the placeholder instead of setting empty text.
  if (nickname.empty()) {
    tf->setPlaceholder(kPlaceholder);
  } else {
    tf->setText(nickname);
  }

  tableView = std::make_shared<platform::TableView>(platform::Rect{0, 0, W, H}, platform::TableViewStyle::grouped);
  tableView->setBounces(false);
  tableView->setShowsHorizontalScrollIndicator(false);
  tableView->setShowsVerticalScrollIndicator(false);
  tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(sharedThis<ChangNickNameViewController>()));
  tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(sharedThis<ChangNickNameViewController>()));
  view()->addSubview(tableView);
}

std::shared_ptr<platform::TableViewCell> ChangNickNameViewController::cellForRow(platform::TableView& table,
                                                                                 platform::IndexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
  // Every row gets the one field the screen owns, never a field of its own.
  cell->contentView()->addSubview(tf);
  return cell;
}

void ChangNickNameViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

void ChangNickNameViewController::sendNick() {
  tf->resignFirstResponder();
  const std::string text = tf->text();
  // Counted in UTF-16 units, so "小明" counts 2 and an emoji outside the Basic Multilingual Plane
  // counts 2.
  const std::size_t length = account::characterCount(text);
  if (length == 0) {
    app::toastOn(*this, kPlaceholder);
    return;
  }
  if (length > kLongest) {
    app::toastOn(*this, "昵称不能超过10位");
    return;
  }
  auto delegate = app.lock();
  // Without a delegate or user info the director's key is used, as for any user who is not a
  // teacher.
  const bool teacher = delegate && delegate->userInfo && delegate->userInfo->isTeacher();
  const TRWeb::Params params{{teacher ? "teacher_nickname" : "directer_nickname", platform::escapeForURL(text)}};
  app::request(sharedThis<ChangNickNameViewController>(), kEndpoint, params)
      .loading("正在修改用户信息...")
      .done([text](ChangNickNameViewController& screen, const std::string& message) { screen.saved(text, message); });
}

void ChangNickNameViewController::saved(const std::string& text, const std::string& message) {
  auto delegate = app.lock();
  // The session record and the opener's callback both get the new nickname before the screen
  // closes and the server's message is shown.
  if (delegate) delegate->session().setMyNickname(text);
  if (nickName) nickName(text);
  popIfOnTop(*this);
  app::toastOverWindow(message);
}
