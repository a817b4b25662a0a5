#pragma once
// The root screen of the third tab, "我的": the signed-in user's avatar and nickname
// over a two-section menu — the profile, the class address book and the roll call; the
// security centre, the four web pages and "退出登录". Each time it comes into view it
// shows the tab bar, sets the chat tab's unread badge and refreshes the header from
// the session record. It makes no request of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableView.h"

class AppDelegate;

class MyTableViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "Cell";

  std::string className() const override { return "MyTableViewController"; }

  // Fills the menu's titles and pictures.
  void creatData();
  // Builds the header and the menu table.
  void creatUI();
  // The session's avatar and nickname into the header, by role.
  void updataUI();
  // Logs out of the instant-messaging kit and goes back to the sign-in screen with
  // "退出成功". The session, the tab shell and the saved sign-ins stay.
  void signOut();

  // ---- The menu table's questions.
  int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;  // the delegate owns the tab shell that holds this screen
  std::vector<std::string> sectionTitle1;
  std::vector<std::string> sectionTitle3;
  std::vector<std::string> sectionImage1;
  std::vector<std::string> sectionImage3;
  std::shared_ptr<platform::ImageView> headImage;
  std::shared_ptr<platform::Label> nickname;
  std::shared_ptr<platform::TableView> tableView;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  // Pushes `screen` with the tab bar hidden while it shows.
  void open(const std::shared_ptr<platform::ViewController>& screen);
  void openWebPage(std::int64_t index);
  // The class address book of the signed-in role.
  void openAddressBook();
  // The roll-call register of the signed-in role.
  void openRollCall();
  void setChatBadge();
};
