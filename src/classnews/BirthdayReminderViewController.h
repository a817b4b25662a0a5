#pragma once
// "生日提醒": a header and 20 birthday reminder rows, each showing what its layout
// holds; the screen loads nothing and fills no row. No row shows its notify button.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/TableView.h"

class AppDelegate;

class BirthdayReminderViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
 public:
  BirthdayReminderViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr int kRows = 20;

  std::string className() const override { return "BirthdayReminderViewController"; }

  int numberOfRowsInSection(platform::TableView&, int) override { return kRows; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int) override;

  std::weak_ptr<AppDelegate> app;

 protected:
  void viewDidLoad() override;
};
