#pragma once
// "老师点到": the roll-call register of one day on two pages, "入园点到" (who was marked
// as arrived) and "离园点到" (as gone home), each student "已到" or "未到". Both pages
// show today's register at first; the date item opens the date panel, and a confirmed
// day reloads both pages and is written in both date strips. The teacher's register is
// of the own class; the director's puts a class bar on each page, so the two pages may
// show two classes, and a pick reloads that page only, for the confirmed day (a day the
// wheel was turned to and then cancelled is not taken).
//
// Each page's load replaces its list; a load overtaken by a newer one of the same page
// is dropped. A refusal or a lost connection keeps the page's rows.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "controllers/ViewController.h"
#include "model/FieldList.h"
#include "model/TRStduent.h"
#include "ui/DatePanelPopup.h"
#include "ui/ThreeBtn_zq.h"
#include "views/Label.h"
#include "views/TableView.h"

class AppDelegate;

class RollCallRegister : public platform::ViewController,
                         public ThreeBtn_zqDelegata,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate,
                         public TimeTableViewDelegata {
 public:
  RollCallRegister() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kEndpoint = "Class_getCheckStudentList.do";
  static constexpr int kArrivalPage = 0;
  static constexpr int kDeparturePage = 1;
  static constexpr double kStripHeight = 45;
  static constexpr int kDateLabelTag = 500;
  // The pages' stable id, as the driver and the console name it.
  static constexpr const char* kPagesTestId = "rollCallPages";

  // Load the arrival or the departure page for `date` ("yyyy-MM-dd").
  void requestClass(const std::string& date);
  void requestClass1(const std::string& date);
  // The date item: the date panel in its popup.
  void creatList();
  void sureData(const std::string& timeStr) override;
  void cancel() override;
  void onClick(int) override {}

  int numberOfRowsInSection(platform::TableView& table, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;

  // The day both pages show, "yyyy-MM-dd", and its weekday word.
  const std::string& confirmedDate() const { return confirmedDate_; }

  std::weak_ptr<AppDelegate> app;
  std::unique_ptr<DatePanelPopup> timeView;
  std::vector<TRStduent> classArray;   // the arrival page's rows
  std::vector<TRStduent> classArrays;  // the departure page's rows
  std::weak_ptr<platform::TableView> lefttableView;
  std::weak_ptr<platform::TableView> righttableView;
  std::vector<std::shared_ptr<platform::Label>> labelTimeArray;  // the date strips' labels, arrival first
  std::shared_ptr<ThreeBtn_zq> pages;

 protected:
  void viewDidLoad() override;

  // What stands at the top of `page` (at x = page × W in the pages' area); returns the
  // date strip's top.
  virtual double creatPageTop(int page) = 0;
  // The class a page asks for; none leaves the key out.
  virtual model::Text classOfPage(int page) const = 0;
  // Loads `page` for `date`.
  void requestPage(int page, const std::string& date);

 private:
  void creatUI();
  void showDate();

  std::string confirmedDate_;
  std::string confirmedWeek_;
  std::array<app::RequestGeneration, 2> loads_;
};
