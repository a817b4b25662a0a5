/*
 * Builds the Me tab's screen in viewDidLoad: first the menu texts, then a header image holding a
 * ringed avatar and a nickname, and below it a grouped table for which this controller is both
 * data source and delegate. Each time the screen appears it refreshes the chat badge and reloads
 * the avatar and nickname from the app delegate's userInfo. Row taps go by section and row to a
 * pushed screen, a feature screen the delegate makes, a numbered web page or sign-out. Every push
 * passes through open, so the tab bar is hidden.
 */
#include "account/MyTableViewController.h"

#include "account/PersonalInformationTableViewCell.h"
#include "account/SafetyViewController.h"
#include "account/UserInfoViewController.h"
#include "account/guanyuViewController.h"
#include "app/AppDelegate.h"
#include "app/ChatBadge.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "net/TRWeb.h"

namespace {

// Menu rows by section and row.
enum Section0Row { kProfileRow, kAddressBookRow, kRollCallRow };
// The order must match sectionTitle3 and sectionImage3 in creatData, because didSelectRow switches
// on these values as row indexes.
enum Section1Row { kSecurityRow, kAboutRow, kAgreementRow, kPolicyRow, kNumberRulesRow, kSignOutRow };

constexpr double kNicknameFont = 20;

}  // namespace

void MyTableViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  setTitle("我的");
  // creatData runs before creatUI so that the arrays are filled before the table that creatUI
  // wires up asks for its rows.
  creatData();
  creatUI();
}

void MyTableViewController::creatData() {
  // Each title vector pairs index by index with its image vector: section 0 has 3 pairs and
  // section 1 has 6.
  sectionTitle1 = {"个人信息", "班级通讯录", "老师点到"};
  sectionImage1 = {"geren", "baobei", "dingdan"};
  sectionTitle3 = {"安全中心", "关于我们", "塘鹭服务协议", "隐私政策", "塘鹭号码规则", "退出登录"};
  sectionImage3 = {"anquan", "guanyuwomen", "xieyi", "yinsi", "haoma", "tuichu"};
}

void MyTableViewController::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // The header takes a fifth of the screen height. On a 667-point screen h is 133.4, the disc is
  // 103.4 wide and the avatar 93.4.
  const double h = H / 5;

  auto header = std::make_shared<platform::ImageView>(platform::Rect{0, 0, W, h});
  header->setImage(platform::Image::named("wode-beijing"));
  view()->addSubview(header);

  // The disc sits at (20,15) with side h−30 and the avatar at (25,20) with side h−40. Both share
  // the centre (5+h/2, h/2), so the translucent disc shows as a 5-point ring round the avatar,
  // centred vertically in the header.
  auto disc = std::make_shared<platform::View>(platform::Rect{20, 15, h - 30, h - 30});
  disc->setBackgroundColor(platform::Color::white());
  disc->setCornerRadius((h - 30) / 2);
  disc->setAlpha(0.3);
  header->addSubview(disc);

  headImage = std::make_shared<platform::ImageView>(platform::Rect{25, 20, h - 40, h - 40});
  headImage->setCornerRadius((h - 40) / 2);
  headImage->setClipsToBounds(true);
  headImage->setImage(platform::Image::named("wode-gerenxinxi"));
  header->addSubview(headImage);

  const platform::Rect avatar = headImage->frame();
  const double avatarCentre = avatar.y() + avatar.height() / 2;
  // The label starts 20 points right of the avatar and is 40 high, centred on the avatar's middle.
  // Its width W − maxX − 30 puts its right edge 10 points short of the screen.
  nickname = std::make_shared<platform::Label>(
      platform::Rect{avatar.maxX() + 20, avatarCentre - 20, W - (avatar.x() + avatar.width() + 30), 40});
  nickname->setFont(platform::Font::system(kNicknameFont));
  nickname->setTextColor(platform::Color::white());
  nickname->setText("昵称");
  header->addSubview(nickname);

  // The table fills the height below the header less 64 and 49 points. For H 667 that is 667 −
  // 133.4 − 113 = 420.6.
  tableView = std::make_shared<platform::TableView>(platform::Rect{0, h, W, H - h - 64 - 49},
                                                    platform::TableViewStyle::grouped);
  tableView->setBounces(false);
  tableView->setShowsHorizontalScrollIndicator(false);
  tableView->setShowsVerticalScrollIndicator(false);
  auto self = std::static_pointer_cast<MyTableViewController>(shared_from_this());
  tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  view()->addSubview(tableView);
}

void MyTableViewController::viewWillAppear(bool) {
  setChatBadge();
  updataUI();
}

void MyTableViewController::setChatBadge() {
  auto tabs = tabBarController();
  if (!tabs) return;
  updateChatBadge(*tabs);
}

void MyTableViewController::updataUI() {
  auto delegate = app.lock();
  // Without a delegate or a session record the header keeps what it already shows, which on first
  // appearance is the placeholders.
  if (!delegate || !delegate->userInfo) return;
  const TRuserInfos& user = *delegate->userInfo;
  // A missing face path still builds a URL, from an empty string; touxiang2 is passed as the
  // placeholder image.
  headImage->setImageURL(TRWeb::share().get(user.myFace().value_or("")), platform::Image::named("touxiang2"));
  nickname->setText(user.myNickname().value_or(""));
}

int MyTableViewController::numberOfRowsInSection(platform::TableView&, int section) {
  // Any section other than 0 counts as section 1. Rows are counted from the image vectors, which
  // have the same lengths as the title vectors.
  return static_cast<int>(section == 0 ? sectionImage1.size() : sectionImage3.size());
}

std::shared_ptr<platform::TableViewCell> MyTableViewController::cellForRow(platform::TableView& table,
                                                                           platform::IndexPath path) {
  // A reused cell of another class casts to null, and a fresh PersonalInformationTableViewCell is
  // made in its place.
  auto cell = std::dynamic_pointer_cast<PersonalInformationTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = std::make_shared<PersonalInformationTableViewCell>(kCellIdentifier);
  const auto& titles = path.section == 0 ? sectionTitle1 : sectionTitle3;
  const auto& images = path.section == 0 ? sectionImage1 : sectionImage3;
  const auto row = static_cast<std::size_t>(path.row);
  cell->nameLabel->setText(titles[row]);
  cell->headImage->setImage(platform::Image::named(images[row]));
  return cell;
}

std::optional<double> MyTableViewController::heightForHeaderInSection(platform::TableView&, int section) {
  // 20 points above the first group and 1 point above the second, so the two groups sit almost
  // together.
  return section == 0 ? 20 : 1;
}

std::optional<double> MyTableViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return PersonalInformationTableViewCell::kRowHeight;
}

// The class address book is the contacts feature's and the roll call the safety
// feature's, each by role.
void MyTableViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  // The back-swipe is re-enabled and its delegate cleared before any push, so the pushed screen
  // can be swiped back.
  if (auto nav = navigationController()) {
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    nav->interactivePopGestureRecognizer()->setDelegate({});
  }
  table.deselectRow(path, true);
  if (path.section == 0) {
    if (path.row == kProfileRow) open(std::make_shared<UserInfoViewController>());
    if (path.row == kAddressBookRow) openAddressBook();
    if (path.row == kRollCallRow) openRollCall();
    return;
  }
  // In section 1, the indexes 1 to 4 passed to guanyuViewController follow the menu order of the
  // about, agreement, policy and number-rules rows.
  switch (path.row) {
    case kSecurityRow:
      open(std::make_shared<SafetyViewController>());
      break;
    case kAboutRow:
      openWebPage(1);
      break;
    case kAgreementRow:
      openWebPage(2);
      break;
    case kPolicyRow:
      openWebPage(3);
      break;
    case kNumberRulesRow:
      openWebPage(4);
      break;
    case kSignOutRow:
      signOut();
      break;
    default:
      break;
  }
}

void MyTableViewController::open(const std::shared_ptr<platform::ViewController>& screen) {
  screen->setHidesBottomBarWhenPushed(true);
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MyTableViewController::openAddressBook() {
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return;
  const bool teacher = delegate->userInfo->isTeacher();
  // The feature screen's class name is picked by isTeacher. When the delegate makes no screen,
  // nothing is pushed.
  if (auto book = delegate->makeFeatureScreen(teacher ? "ClassAddressViewController" : "ClassTeaAdressViewController")) {
    open(book);
  }
}

void MyTableViewController::openRollCall() {
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return;
  const bool teacher = delegate->userInfo->isTeacher();
  // The same choice by isTeacher as the address book; no screen means no push.
  if (auto rollCall = delegate->makeFeatureScreen(teacher ? "ThearcherToStudent" : "ParserTeaViewController")) {
    open(rollCall);
  }
}

void MyTableViewController::openWebPage(std::int64_t index) {
  auto page = std::make_shared<guanyuViewController>();
  page->index = index;
  open(page);
}

void MyTableViewController::signOut() {
  // The text 退出成功 is handed on with the screen. Nothing happens when the delegate is gone.
  if (auto delegate = app.lock()) delegate->backToSignIn(shared_from_this(), "退出成功");
}
