/*
 * Drives the profile table from labelPlace, which creatData fills from the session record. Section
 * 0 holds one avatar row, and section 1 holds the nickname, name and phone rows, indexed by Place.
 * A new face passes through a chain of calls: sendPic uploads the picture, uploaded takes the
 * stored path from the reply, sendInfo saves it under a role-dependent key, and faceSaved updates
 * the button, labelPlace, the session and the chat kit. The nickname screen writes back through a
 * callback that reloads the table.
 */
#include "account/UserInfoViewController.h"

#include "account/ChangNickNameViewController.h"
#include "account/FormParts.h"
#include "app/ScreenRequest.h"
#include "account/TextTableViewCell_zq.h"
#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "core/PercentEscape.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"
#include "ui/BarItems.h"

namespace {

constexpr double kHeadRowHeight = 90;
constexpr double kTextRowHeight = 44;

// The stored path of the first uploaded picture; none when the reply names none.
std::optional<std::string> firstUri(const platform::Json& root) {
  // Only the first element of an array reply is read. A non-array, an empty array or a first
  // element that is not an object gives none.
  if (!root.is_array() || root.empty() || !root[0].is_object()) return std::nullopt;
  const auto uri = root[0].find("uri");
  // An empty "uri" string counts as no path.
  if (uri == root[0].end() || !uri->is_string() || uri->get<std::string>().empty()) return std::nullopt;
  return uri->get<std::string>();
}

}  // namespace

bool UserInfoViewController::isTeacher() const {
  auto delegate = app.lock();
  // This is false when the delegate is gone, no user is signed in, or the user is not a teacher.
  return delegate && delegate->userInfo && delegate->userInfo->isTeacher();
}

void UserInfoViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  // app must be set before creatData, which reads the session through it.
  app = AppDelegate::shared();
  setTitle("个人信息");
  if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);
  creatData();
  creatUI();
}

void UserInfoViewController::creatData() {
  sectionTitle2 = {"昵称", "姓名", "手机"};
  // The four empty slots come first, so each Place index is valid and the rows show "" even when
  // no one is signed in.
  labelPlace.assign(4, "");
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return;
  const TRuserInfos& user = *delegate->userInfo;
  labelPlace[kNickname] = user.myNickname().value_or("");
  labelPlace[kName] = user.myName().value_or("");
  labelPlace[kPhone] = user.phone_number.value_or("");
  // The session holds the face as a path; labelPlace keeps the full address built from it.
  if (const auto& face = user.myFace()) labelPlace[kFace] = TRWeb::share().get(*face);
}

void UserInfoViewController::creatUI() {
  // The back item holds the screen weakly, so it does not keep the screen alive.
  std::weak_ptr<UserInfoViewController> weak = sharedThis<UserInfoViewController>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));
  tableView = std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::plain);
  tableView->setScrollEnabled(false);
  tableView->setTableFooterView(std::make_shared<platform::View>());
  tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(sharedThis<UserInfoViewController>()));
  tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(sharedThis<UserInfoViewController>()));
  view()->addSubview(tableView);
}

void UserInfoViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

int UserInfoViewController::numberOfRowsInSection(platform::TableView&, int section) {
  // Section 1 has one row per title, three in all.
  return section == 0 ? 1 : static_cast<int>(sectionTitle2.size());
}

std::optional<double> UserInfoViewController::heightForRow(platform::TableView&, platform::IndexPath path) {
  return path.section == 0 ? kHeadRowHeight : kTextRowHeight;
}

std::shared_ptr<platform::TableViewCell> UserInfoViewController::cellForRow(platform::TableView& table,
                                                                            platform::IndexPath path) {
  if (path.section == 0) {
    auto cell = std::dynamic_pointer_cast<HeadTableViewCell_zq>(table.dequeueReusableCell(kHeadCellIdentifier));
    if (!cell) {
      cell = std::make_shared<HeadTableViewCell_zq>(platform::TableViewCellStyle::standard, kHeadCellIdentifier);
    }
    cell->headImageView->loadFace(labelPlace[kFace], platform::Image::named("touxiang2"));
    // The delegate is set again on every dequeue, so a reused cell also reports to this screen.
    cell->delegata = std::static_pointer_cast<HeadTableViewCellDelegata>(sharedThis<UserInfoViewController>());
    cell->setSelectionStyle(platform::SelectionStyle::none);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TextTableViewCell_zq>(table.dequeueReusableCell(kTextCellIdentifier));
  if (!cell) cell = std::make_shared<TextTableViewCell_zq>(platform::TableViewCellStyle::standard, kTextCellIdentifier);
  // path.row indexes both sectionTitle2 and labelPlace, so rows 0 to 2 line up with kNickname,
  // kName and kPhone.
  const auto row = static_cast<std::size_t>(path.row);
  cell->labelTitle->setText(sectionTitle2[row]);
  cell->tf->setText(labelPlace[row]);
  cell->tf->setTag(path.row);
  const bool opensNickname = path.row == kNickname;
  // A reused cell has already lost its arrow in prepareForReuse, so only the nickname row shows
  // one.
  if (opensNickname) cell->creatJiantou();
  cell->setSelectionStyle(opensNickname ? platform::SelectionStyle::standard : platform::SelectionStyle::none);
  // The name and phone rows take no touches. didSelectRow still checks the row itself.
  cell->setUserInteractionEnabled(opensNickname);
  return cell;
}

void UserInfoViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  // Deselecting first keeps the highlight from staying on the row.
  table.deselectRow(path, true);
  if (path.section == 1 && path.row == kNickname) openNicknameScreen();
}

void UserInfoViewController::openNicknameScreen() {
  auto screen = std::make_shared<ChangNickNameViewController>();
  // The nickname screen starts from the value currently shown.
  screen->nickname = labelPlace[kNickname];
  std::weak_ptr<UserInfoViewController> weak = sharedThis<UserInfoViewController>();
  screen->nickName = [weak](const std::string& nickname) {
    auto profile = weak.lock();
    if (!profile) return;
    // Only this screen's row value changes here, followed by a reload; the session is not touched.
    profile->labelPlace[kNickname] = nickname;
    profile->tableView->reloadData();
  };
  auto nav = navigationController();
  if (!nav) return;
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  nav->interactivePopGestureRecognizer()->setDelegate({});
  nav->pushViewController(screen, true);
}

void UserInfoViewController::sendPic(const platform::Bitmap& picture, const std::shared_ptr<AvatarButton>& button) {
  // The reply handler holds the button and the picture, so the save can still reach them after
  // this call returns.
  app::request(sharedThis<UserInfoViewController>(), kUploadEndpoint)
      .pictures({picture})
      .loading("正在上传头像...")
      .reply([button, picture](UserInfoViewController& screen, const platform::Json& root, const std::string&) {
        screen.uploaded(root, button, picture);
      });
}

// A success that names no stored picture cannot be saved as the face: say so instead
// of leaving the loading look up with nothing on its way.
void UserInfoViewController::uploaded(const platform::Json& root, const std::shared_ptr<AvatarButton>& button,
                                      const platform::Bitmap& picture) {
  if (const auto path = firstUri(root)) {
    sendInfo(*path, button, picture);
  } else {
    app::toastOn(*this, "服务器异常");
  }
}

void UserInfoViewController::sendInfo(const std::string& path, const std::shared_ptr<AvatarButton>& button,
                                      const platform::Bitmap& picture) {
  // Teachers save under "teacher_face", everyone else under "directer_face". The path is
  // URL-escaped before it is sent.
  const TRWeb::Params params{{isTeacher() ? "teacher_face" : "directer_face", platform::escapeForURL(path)}};
  app::request(sharedThis<UserInfoViewController>(), kSaveEndpoint, params)
      .done([path, button, picture](UserInfoViewController& screen, const std::string& message) {
        screen.faceSaved(path, *button, picture, message);
      });
}

void UserInfoViewController::faceSaved(const std::string& path, AvatarButton& button, const platform::Bitmap& picture,
                                       const std::string& message) {
  // The full address is built from the stored path, the same way creatData builds it.
  const std::string url = TRWeb::share().get(path);
  // The picture is now the one stored at that address.
  button.showPicture(
      platform::Image{url, {static_cast<double>(picture.width()), static_cast<double>(picture.height())}});
  // The rows follow the new face, so a later reload shows it rather than the old one.
  labelPlace[kFace] = url;
  if (auto delegate = app.lock(); delegate && delegate->userInfo) {
    // The session keeps the bare path, while labelPlace and the chat kit take the full address.
    delegate->session().setMyFace(path);
    const TRuserInfos& user = *delegate->userInfo;
    // The chat kit entry is the user's id, name and face address, with "" for a missing id or
    // name.
    platform::IMKit::shared().setCurrentUserInfo({user.myId().value_or(""), user.myName().value_or(""), url});
  }
  // The toast shows the server's own message.
  app::toastOn(*this, message);
}
