#pragma once
// "昵称": changes the signed-in user's nickname. "保存" checks the text (1 to 10
// UTF-16 code units, nothing trimmed), sends it, and once the server accepts it
// updates the session record, hands the new nickname to `nickName` and closes.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/TableView.h"
#include "views/TextField.h"

class AppDelegate;

class ChangNickNameViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
 public:
  static constexpr const char* kEndpoint = "Safe_modUserInfo.do";
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr const char* kPlaceholder = "请输入昵称";
  static constexpr std::size_t kLongest = 10;
  // The field's stable id, as the driver and the console name it.
  static constexpr const char* kFieldTestId = "nickname";

  std::string className() const override { return "ChangNickNameViewController"; }

  // The bar items and the table.
  void creatUI();
  // Pops with animation, changing nothing.
  void back();
  // "保存".
  void sendNick();

  // ---- The table's questions: one section of one row, the field's.
  int numberOfRowsInSection(platform::TableView&, int) override { return 1; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 15; }

  // Set by the opener: the current nickname (may be empty) and what hears the new one.
  std::string nickname;
  std::function<void(const std::string&)> nickName;

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen
  std::shared_ptr<platform::TextField> tf;
  std::shared_ptr<platform::TableView> tableView;

 protected:
  void viewDidLoad() override;

 private:
  void saved(const std::string& text, const std::string& message);
};
