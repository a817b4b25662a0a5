#pragma once
// "菜谱信息": the kindergarten's recipes, one section per day the server returns, each
// with the day and its five meal texts over a light grey band. It opens with the days
// the server gives when no date is named; the date item asks for a chosen date's.
// Every confirmed date replaces the whole list; a refusal or a lost connection leaves
// the list as it was, and a reply for a date no longer the newest asked is dropped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "classnews/BabyLists.h"
#include "ui/DatePanelPopup.h"
#include "controllers/ViewController.h"
#include "views/TableView.h"

class AppDelegate;

class RecipesInformationViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public TimeTableViewDelegata {
 public:
  RecipesInformationViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kEndpoint = "Recipe_getRecipeList.do";
  static constexpr double kFooterHeight = 15;

  std::string className() const override { return "RecipesInformationViewController"; }

  // Asks for the recipes of `date` ("yyyy-MM-dd"), or the server's default days without.
  void requestFootand(const std::optional<std::string>& date);
  // The date item: the date panel in its popup.
  void creatList();
  void sureData(const std::string& timeStr) override;
  void cancel() override;

  int numberOfSectionsInTableView(platform::TableView&) override { return static_cast<int>(babyArray.size()); }
  int numberOfRowsInSection(platform::TableView&, int) override { return 1; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return kFooterHeight; }
  std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<BabyLists> babyArray;
  std::weak_ptr<platform::TableView> tab;
  std::unique_ptr<DatePanelPopup> timeView;

 protected:
  void viewDidLoad() override;

 private:
  app::RequestGeneration generation_;
};
