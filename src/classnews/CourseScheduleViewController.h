#pragma once
// "云课堂": a class's day programme for the days the server returns, one collapsible
// section per day; an open day shows its seven slots. The date item opens the date
// panel; a confirmed date loads that date's days, all closed. The teacher's and the
// director's screens differ only in which class they ask for and what stands above
// the days.
//
// Every successful load replaces all days; a refusal or a lost connection leaves them.
// A reply for a date or class no longer the newest asked is dropped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DateListScreen.h"
#include "app/ScreenRequest.h"
#include "classnews/babycourseTableViewCell.h"
#include "classnews/babycoursemod.h"

class CourseScheduleViewController : public DateListScreen, public babycourseTableViewCellDelegata {
 public:
  CourseScheduleViewController() : DateListScreen("云课堂") {}
  static constexpr const char* kEndpoint = "Course_getCourseList.do";
  static constexpr const char* kNotBuilt = "此功能尚未开发";
  static constexpr double kHeaderHeight = 45;
  static constexpr double kFooterHeight = 15;

  // Loads the days of the screen's class for `date` ("yyyy-MM-dd"), or the server's
  // default days without.
  void requestList(const std::optional<std::string>& date) override;
  // A day's header: opens or closes that day.
  void onClick(int section);
  // A plan in an open day.
  void onTap(platform::Button& button) override;

  int numberOfSectionsInTableView(platform::TableView&) override { return static_cast<int>(allModel.size()); }
  int numberOfRowsInSection(platform::TableView&, int section) override { return isOpen(section) ? 1 : 0; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return kHeaderHeight; }
  std::optional<double> heightForFooterInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int section) override;

  std::vector<babycoursemod> allModel;

 protected:
  void shapeTable(platform::TableView& table) override;
  // The class the days are asked for; none leaves the key out.
  virtual std::optional<std::string> requestedClass() const = 0;

 private:
  bool isOpen(int section) const;

  app::RequestGeneration generation_;
};
