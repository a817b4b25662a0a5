#pragma once
// What the list screens loaded by date share: the title over a light grey background,
// the back item and the date item on the bar, one table from the top the screen gives
// down to the bottom, and the date panel in its popup. The list loads once with no date
// when the screen loads (the server's default days); a confirmed date closes the panel
// and loads that date; cancel closes it. The panel is made once with the screen, so it
// reopens on the day last turned to.

#include <memory>
#include <optional>
#include <string>

#include "controllers/ViewController.h"
#include "ui/DatePanelPopup.h"
#include "views/TableView.h"

class AppDelegate;

class DateListScreen : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public TimeTableViewDelegata {
 public:
  // The date item: the date panel in its popup.
  void openDatePanel();
  void sureData(const std::string& timeStr) override;
  void cancel() override;

  // Loads the list for `date` ("yyyy-MM-dd"), or the server's default days without.
  virtual void requestList(const std::optional<std::string>& date) = 0;

  std::weak_ptr<AppDelegate> app;
  std::weak_ptr<platform::TableView> tableView;
  std::unique_ptr<DatePanelPopup> timeView;

 protected:
  explicit DateListScreen(std::string title);
  void viewDidLoad() override;

  // What stands above the table; returns the table's top.
  virtual double creatTop() { return 0; }
  // The screen's own settings of its table.
  virtual void shapeTable(platform::TableView&) {}

 private:
  std::string title_;
};
