#pragma once
// "我的收藏": the favourites in three tabs under the page header, "看视频", "听故事" and
// "专家知道", each a list of sample content made at load and kept in memory.
//
// Videos: a row's picture opens the expert's page, its play button the movie screen,
// its share button the share sheet. Stories: tapping a row marks that story as the one
// playing (no audio plays here). A long press on a row of either list shows the delete
// buttons on every row of that list, a second one hides them; a delete removes its row
// at once. After a delete the rows that moved up carry their new row numbers, so the
// next button pressed acts on the item the row shows. The Q&A tab is the feed with the
// favourites' cells: a post's share button opens the share sheet and its "取消收藏"
// removes the post at once, without asking.

#include <memory>
#include <string>
#include <vector>

#include "richfeed/FeedTable.h"
#include "controllers/ViewController.h"
#include "expert/PlayMusicDelegata.h"
#include "expert/TRMusic.h"
#include "expert/TRVideo.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"

class AppDelegate;

class MyPutViewController_zq : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public ThreeBtn_zqDelegata,
                               public PlayMusicDelegata,
                               public FeedTableHost {
 public:
  MyPutViewController_zq() { setHidesBottomBarWhenPushed(true); }
  static constexpr int kVideoTableTag = 0;
  static constexpr int kMusicTableTag = 1;
  static constexpr int kFeedTableTag = 2;
  static constexpr double kVideoRowHeight = 80;
  static constexpr double kMusicRowHeight = 71;
  // The story list is this much shorter than its page.
  static constexpr double kMusicTableShortfall = 140;

  ~MyPutViewController_zq() override;
  std::string className() const override { return "MyPutViewController_zq"; }

  int numberOfRowsInSection(platform::TableView& table, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath path) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;
  // Scrolling the videos or the stories closes the feed's pop menu, as scrolling the
  // feed does.
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;

  // The page header's report: nothing changes with the tab.
  void onClick(int) override {}
  // Marks the story at `index` as the only one playing; an index beyond the list marks none.
  void reloadMusic(int index);
  void startMusic(int index) override { reloadMusic(index); }

  // Long presses on a row of the video / story list.
  void longClick(platform::GestureRecognizer& press);
  void longClick1(platform::GestureRecognizer& press);
  // Delete buttons of a video / story row.
  void deleVideo(platform::Button& button);
  void deleMusic(platform::Button& button);
  // The row buttons.
  void share();
  void pushFilm();
  void pushExp();
  // A post's "取消收藏" and share buttons.
  void feedDeleteTapped(int row) override;
  void feedShareTapped(int row) override;
  // A post's row only deselects.
  void feedRowSelected(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::shared_ptr<ThreeBtn_zq> header;
  std::vector<TRVideo> viedeoArray;
  std::vector<TRMusic> musics;
  std::weak_ptr<platform::TableView> videoTable;
  std::weak_ptr<platform::TableView> musicTable;
  std::shared_ptr<FeedTable> feed;
  // Whether the delete buttons of the video list / the story list are hidden.
  bool isClick = true;
  bool isClick1 = true;

 protected:
  void viewDidLoad() override;

 private:
  void creatData();
  void creatUI();
  std::shared_ptr<platform::TableView> addTable(platform::Rect frame, int tag, const char* testId);
  std::shared_ptr<platform::TableViewCell> videoCell(platform::TableView& table, int row);
  std::shared_ptr<platform::TableViewCell> musicCell(platform::TableView& table, int row);
  // Gives a row's buttons their row and look; run for every cell shown and again for
  // the rows that moved after a delete.
  void stampVideoCell(platform::TableViewCell& cell, int row);
  void stampMusicCell(platform::TableViewCell& cell, int row);
  void restamp(platform::TableView& table);
  // The row of the cell holding `button`, when it is one of the table's rows of `count`.
  std::optional<int> rowOf(platform::Button& button, const std::weak_ptr<platform::TableView>& table,
                           std::size_t count) const;
  void deleteRow(const std::weak_ptr<platform::TableView>& table, int row);
};
