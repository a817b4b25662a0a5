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

#include "app/DateListScreen.h"
#include "app/ScreenRequest.h"
#include "classnews/BabyLists.h"

class RecipesInformationViewController : public DateListScreen {
 public:
  RecipesInformationViewController() : DateListScreen("菜谱信息") {}
  static constexpr const char* kEndpoint = "Recipe_getRecipeList.do";
  static constexpr double kFooterHeight = 15;

  std::string className() const override { return "RecipesInformationViewController"; }

  // Asks for the recipes of `date` ("yyyy-MM-dd"), or the server's default days without.
  void requestList(const std::optional<std::string>& date) override;

  int numberOfSectionsInTableView(platform::TableView&) override { return static_cast<int>(babyArray.size()); }
  int numberOfRowsInSection(platform::TableView&, int) override { return 1; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return kFooterHeight; }
  std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::vector<BabyLists> babyArray;

 protected:
  void shapeTable(platform::TableView& table) override;

 private:
  app::RequestGeneration generation_;
};
