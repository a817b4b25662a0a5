#pragma once
// "我的点播": the sample on-demand videos, one row each with the expert's picture and
// name (either opens the expert's page), the title, the play count, the price, the
// time watched and left, and a play button that opens the movie screen. Whatever row
// is tapped, the same expert page and the same sample movie open. The rows are made
// once, at load; the tab bar is hidden while the page shows.

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "expert/TRVideo.h"
#include "views/TableView.h"

class AppDelegate;

class PlayFilmViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
 public:
  PlayFilmViewController() { setHidesBottomBarWhenPushed(true); }
  std::string className() const override { return "PlayFilmViewController"; }

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(viedeoArray.size()); }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  void pusExp();
  void play_click();

  std::weak_ptr<AppDelegate> app;
  std::vector<TRVideo> viedeoArray;
  std::weak_ptr<platform::TableView> tableView;

 protected:
  void viewDidLoad() override;

 private:
  void creatData();
  void creatUI();
};
