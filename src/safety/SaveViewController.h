#pragma once
// "安全接送": one student's day: the face, the name, the date and weekday and the state,
// over the day's pick-up log, one line an entry. A student on leave (any state but "1"
// at school and "2" a holiday, a missing one included) has the leave list asked for
// next, which then takes the log's place for good. The screen only reads.
//
// A refusal or a lost connection leaves the screen as it was: the header keeps its
// placeholders after a failed log, the log stays after a failed leave list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "model/TRStduent.h"
#include "net/TRWeb.h"
#include "safety/SaveBaby.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableView.h"

class AppDelegate;

class SaveViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
 public:
  SaveViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kShuttleEndpoint = "Shuttle_getShuttleList.do";
  static constexpr const char* kLeaveEndpoint = "Shuttle_getLeaveList.do";
  static constexpr const char* kFacePlaceholder = "touxiang2";

  std::string className() const override { return "SaveViewController"; }

  void createUI();
  // Asks for the pick-up log.
  void getParser();
  // Fills the header from `baby` and, for a student on leave, asks for the leave list.
  void creatData();
  // Asks for the leave list and shows it in place of the log.
  void requestParser();

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(saveArray.size()); }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath) override;

  // Set by the opener: whose day to show.
  TRStduent students;

  std::weak_ptr<AppDelegate> app;
  std::optional<SaveBaby> baby;  // the student of the last reply's last row
  std::vector<SavesBabys> saveArray;
  std::weak_ptr<platform::TableView> tableView;   // the pick-up log, tag 0
  std::weak_ptr<platform::TableView> tableView1;  // the leaves, tag 1, hidden at first
  std::weak_ptr<platform::ImageView> headImage;
  std::weak_ptr<platform::Label> babyName;
  std::weak_ptr<platform::Label> dataLabel;
  std::weak_ptr<platform::Label> weekLabel;
  std::weak_ptr<platform::Label> stateLabel;

 protected:
  void viewDidLoad() override;

 private:
  TRWeb::Params forStudent() const;
};
