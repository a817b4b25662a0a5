#pragma once
// The expert classroom: two pages under the page header, "专家视频" and "专家知道", the
// screen's title following the page shown. The videos page has a search box, the "筛选"
// button of the tag filter (its chips head the video list) and the sample expert
// videos: a row's picture or expert name opens the expert's page, its play button the
// movie screen (without animation), its share button the share sheet, and its collect
// button collects the video once. Neither the typed text nor the chosen words filter
// the rows. The Q&A page is the feed with the classroom's cells: a post's share button
// opens the share sheet and its collect button collects it once; posts cannot be
// deleted here, and the chosen words do not head the feed. Everything is sample
// content made at load and kept in memory; the tab bar is hidden while the screen
// shows.

#include <memory>
#include <string>
#include <vector>

#include "richfeed/FeedTable.h"
#include "controllers/ViewController.h"
#include "expert/TRpvideo.h"
#include "expert/TagFilter.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"
#include "views/TextField.h"

class AppDelegate;

class ExpertsClassroomViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public ThreeBtn_zqDelegata,
                                       public FeedTableHost {
 public:
  ExpertsClassroomViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr int kVideoTableTag = 1;
  static constexpr int kFeedTableTag = 2;
  static constexpr double kVideoRowHeight = 82;

  std::string className() const override { return "ExpertsClassroomViewController"; }

  int numberOfRowsInSection(platform::TableView& table, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath path) override;
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& table, int section) override;
  std::optional<double> heightForHeaderInSection(platform::TableView& table, int section) override;

  // Scrolling the videos closes the feed's pop menu, as scrolling the feed does.
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;

  void onClick(int page) override;

  // The video row's buttons.
  void share();
  void collection(platform::Button& button);
  void play_click();
  void pusExp();
  // The filter and search buttons.
  void showView();
  void reach();
  // A post's share and collect buttons.
  void feedShareTapped(int row) override;
  void feedCollectTapped(int row) override;

  std::weak_ptr<AppDelegate> app;
  std::shared_ptr<ThreeBtn_zq> s;
  std::vector<TRpvideo> videos;
  std::weak_ptr<platform::TableView> leftTableView;
  std::weak_ptr<platform::TextField> searchtf;
  std::shared_ptr<TagFilter> filter;
  std::shared_ptr<FeedTable> feed;

 protected:
  void viewDidLoad() override;

 private:
  void creatData();
  void creatUI();
  void creatVideoPage(double W, double pageHeight);
  void creatFeedPage(double W, double pageHeight);
  void toast(const std::string& text);
};
