#pragma once
// "个人信息": the signed-in user's avatar, nickname, name and phone number from the
// session record. The avatar row takes a new picture from the camera or the photo
// library, uploads it and saves it as the user's face; the nickname row opens the
// nickname screen. Name and phone are shown only.

#include <memory>
#include <string>
#include <vector>

#include "account/HeadTableViewCell_zq.h"
#include "controllers/ViewController.h"
#include "core/Json.h"
#include "views/TableView.h"

class AppDelegate;

class UserInfoViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public HeadTableViewCellDelegata {
 public:
  UserInfoViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kUploadEndpoint = "File_upload.do";
  static constexpr const char* kSaveEndpoint = "Safe_modUserInfo.do";
  static constexpr const char* kHeadCellIdentifier = "Cell";
  static constexpr const char* kTextCellIdentifier = "Cell1";

  // Indexes of labelPlace.
  enum Place { kNickname, kName, kPhone, kFace };

  std::string className() const override { return "UserInfoViewController"; }

  // The row titles, and the row values from the session record by role.
  void creatData();
  // The back item and the table.
  void creatUI();
  // Pops with animation.
  void back();
  // Uploads `picture`; a stored path in the reply goes on to sendInfo.
  void sendPic(const platform::Bitmap& picture, const std::shared_ptr<AvatarButton>& button) override;
  // Saves `path` as the user's face; on success the button shows `picture`, and the
  // session, this screen's rows and the chat kit's own entry take the new face.
  void sendInfo(const std::string& path, const std::shared_ptr<AvatarButton>& button, const platform::Bitmap& picture);

  // ---- The table's questions.
  int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 20; }
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen
  std::vector<std::string> sectionTitle2;
  // Nickname, name, phone number and the avatar's full address ("" for a missing field).
  std::vector<std::string> labelPlace;
  std::shared_ptr<platform::TableView> tableView;

 protected:
  void viewDidLoad() override;

 private:
  bool isTeacher() const;
  void openNicknameScreen();
  // The save after an upload whose first row names the stored picture.
  void uploaded(const platform::Json& root, const std::shared_ptr<AvatarButton>& button,
                const platform::Bitmap& picture);
  void faceSaved(const std::string& path, AvatarButton& button, const platform::Bitmap& picture,
                 const std::string& message);
};
