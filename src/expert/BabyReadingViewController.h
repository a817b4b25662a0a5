#pragma once
// "看视频": baby reading, two pages under a page header, "看视频" and "讲故事". The video
// page lists the sample videos under a search box and a "筛选" button that opens the tag
// filter; the story page lists the sample stories. A row can be collected (once: a
// second tap only says "已收藏") and shared; a video row's play button opens the movie
// screen, the same sample movie whatever the row. The filter's chips and the search
// text change no row. Everything is built in: no request, nothing stored, and what is
// collected lasts as long as the screen. The tab bar is hidden while it shows.
//
// The stories are the sample server's, one address each under "media/stories/".

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "expert/PlayMusicDelegata.h"
#include "expert/TRMusicShare.h"
#include "expert/TRViedeoFree.h"
#include "expert/TagFilter.h"
#include "ui/ThreeBtn_zq.h"
#include "views/Button.h"
#include "views/TableView.h"
#include "views/TextField.h"

class AppDelegate;

class BabyReadingViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public ThreeBtn_zqDelegata,
                                  public PlayMusicDelegata {
 public:
  BabyReadingViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr int kVideoListTag = 1;
  static constexpr int kStoryListTag = 2;

  // The five sample stories, their addresses under the main base URL.
  static std::vector<TRMusicShare> sampleStories();

  std::string className() const override { return "BabyReadingViewController"; }

  int numberOfRowsInSection(platform::TableView& table, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath) override;
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& table, int) override;
  std::optional<double> heightForHeaderInSection(platform::TableView& table, int) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  // The pages change nothing else: the title stays "看视频".
  void onClick(int) override {}
  // The lists do not mark the story the player bar steps to.
  void startMusic(int) override {}

  void showView();
  void reach();
  void share();
  void collection(platform::Button& button);
  void collection1(platform::Button& button);
  void play_click();

  std::weak_ptr<AppDelegate> app;
  std::vector<TRViedeoFree> videoArray;
  std::vector<TRMusicShare> musics;
  // The chosen filter words, their chips and the pop-over.
  std::shared_ptr<TagFilter> filter;
  std::weak_ptr<platform::TableView> leftTableView;
  std::weak_ptr<platform::TableView> tableView;
  std::weak_ptr<platform::TextField> searchtf;
  std::shared_ptr<ThreeBtn_zq> s;

 protected:
  void viewDidLoad() override;

 private:
  void createData();
  void createUI();
  void createSearchRow(const std::shared_ptr<platform::View>& page);
  std::shared_ptr<platform::TableView> addList(platform::Rect frame, int tag);
  // Marks the record collected and its row's button, or says it already is.
  void collect(std::string& flag, platform::Button& button);
  void toast(const std::string& text);
};
