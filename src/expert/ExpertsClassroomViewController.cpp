/*
 * Runs the expert classroom screen. viewDidLoad fills the sample videos, creates the feed helper,
 * builds the paged header and loads sample posts into the feed. The header's scroll view holds the
 * video page at x 0 and the feed page one screen width to the right. This controller serves the
 * video table, and each row's buttons carry the row index in their tags. The feed table is driven
 * by FeedTable, which calls back through the feed host methods. Collection state lives in each
 * record, and collectOnce only ever sets it.
 */
#include "expert/ExpertsClassroomViewController.h"

#include "app/AppDelegate.h"
#include "richfeed/FeedSamples.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "expert/CollectOnce.h"
#include "expert/ContentPush.h"
#include "expert/ExpertViewController.h"
#include "expert/SearchFilterRow.h"
#include "expert/TRFanout.h"
#include "expert/VideoCells.h"
#include "expert/videoViewController.h"
#include "ui/BarItems.h"

namespace {

const char* const kVideosTitle = "专家视频";
const char* const kAnswersTitle = "专家知道";

}  // namespace

void ExpertsClassroomViewController::viewDidLoad() {
  app = AppDelegate::shared();
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  creatData();
  setTitle(kVideosTitle);
  // The feed must exist before creatUI, because creatFeedPage attaches its table to it.
  feed = std::make_shared<FeedTable>(weakThis<platform::ViewController>(), weakThis<ExpertsClassroomViewController>(),
                                     FeedCellKind::classroom);
  creatUI();
  // Posts are loaded after creatUI, so the feed table already exists when they arrive.
  feed->loadTextData(makeFeedSamples(FeedSampleVariant::classroom).posts);
}

void ExpertsClassroomViewController::creatData() {
  struct Sample {
    const char* title;
    const char* expert;
  };
  const Sample samples[] = {
      {"成长小课堂", "李晓梅"},
      {"亲子时光", "张国华"},
      {"童心小屋", "刘文静"},
      {"育儿百宝箱", "陈立新"},
  };
  // Clearing first means a second call does not double the four samples.
  videos.clear();
  for (const Sample& sample : samples) {
    TRpvideo video;
    video.price = "100";
    video.img = "touxiang2";
    video.playtimes = "100";
    video.videotitle = sample.title;
    video.name = sample.expert;
    video.isCollection = "0";
    videos.push_back(std::move(video));
  }
}

void ExpertsClassroomViewController::creatUI() {
  addBackItem(*this);
  // The header spans the view's bounds, and its scroll view's height becomes the page height for
  // both pages.
  s = std::make_shared<ThreeBtn_zq>(view()->bounds(), std::vector<std::string>{kVideosTitle, kAnswersTitle});
  // With this controller as the header's delegate, onClick hears each page change.
  s->delegata = std::static_pointer_cast<ThreeBtn_zqDelegata>(sharedThis<ExpertsClassroomViewController>());
  view()->addSubview(s);
  const double W = platform::Screen::main().width();
  creatVideoPage(W, s->scr->frame().height());
  creatFeedPage(W, s->scr->frame().height());
}

void ExpertsClassroomViewController::creatVideoPage(double W, double pageHeight) {
  // The search box and filter button take the top 40 points of the videos page, so the table
  // starts at y 40 and is 40 points shorter.
  const auto row = addSearchFilterRow(*s->scr, W);
  platform::onTap(*row.search, this, "reach:", &ExpertsClassroomViewController::reach);
  platform::onTap(*row.filter, this, "showView:", &ExpertsClassroomViewController::showView);
  searchtf = row.field;

  auto table =
      std::make_shared<platform::TableView>(platform::Rect{0, 40, W, pageHeight - 40}, platform::TableViewStyle::plain);
  // This tag marks the table this controller serves as data source and delegate.
  table->setTag(kVideoTableTag);
  table->setTestId("leftTableView");
  table->setTableFooterView(std::make_shared<platform::View>());
  auto self = sharedThis<ExpertsClassroomViewController>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  s->scr->addSubview(table);
  leftTableView = table;
  // The tag filter is built from the screen's view and this table; its headView and tableHeight
  // then serve as the table's section header.
  filter = std::make_shared<TagFilter>(view(), table);
}

void ExpertsClassroomViewController::creatFeedPage(double W, double pageHeight) {
  // An x of W places the feed one page to the right of the videos in the shared scroll view.
  auto table =
      std::make_shared<platform::TableView>(platform::Rect{W, 0, W, pageHeight}, platform::TableViewStyle::plain);
  table->setTag(kFeedTableTag);
  table->setTestId("mainTable");
  table->setTableFooterView(std::make_shared<platform::View>());
  feed->attach(table);
  s->scr->addSubview(table);
}

int ExpertsClassroomViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(videos.size());
}

std::shared_ptr<platform::TableViewCell> ExpertsClassroomViewController::cellForRow(platform::TableView& table,
                                                                                    platform::IndexPath path) {
  // Taps are wired only when a new cell is made, so a reused cell keeps its single set of targets;
  // only the tags change from row to row.
  auto cell =
      std::dynamic_pointer_cast<ExpertsTableViewCell>(table.dequeueReusableCell(ExpertsTableViewCell::kIdentifier));
  if (!cell) {
    cell = ExpertsTableViewCell::fromLayout(table.bounds().width());
    cell->setSelectionStyle(platform::SelectionStyle::none);
    if (auto button = cell->ShareBtn.lock())
      platform::onTap(*button, this, "share:", &ExpertsClassroomViewController::share);
    if (auto button = cell->play.lock())
      platform::onTap(*button, this, "play_click:", &ExpertsClassroomViewController::play_click);
    if (auto button = cell->img.lock())
      platform::onTap(*button, this, "pusExp:", &ExpertsClassroomViewController::pusExp);
    if (auto button = cell->name.lock())
      platform::onTap(*button, this, "pusExp:", &ExpertsClassroomViewController::pusExp);
    if (auto button = cell->CollectionBtn.lock()) {
      platform::onTap(*button, this, "collection:", &ExpertsClassroomViewController::collection);
    }
  }
  // Every fill re-tags the buttons with the current row, because collection reads the row from the
  // tag; a stale tag would collect the wrong video.
  for (const auto& button : {cell->ShareBtn.lock(), cell->CollectionBtn.lock(), cell->play.lock(), cell->name.lock()}) {
    if (button) button->setTag(path.row);
  }
  if (auto picture = cell->img.lock()) picture->setTag(path.row);
  // at() throws if the row goes past the end of videos.
  cell->setWithView(videos.at(static_cast<std::size_t>(path.row)));
  return cell;
}

std::optional<double> ExpertsClassroomViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return kVideoRowHeight;
}

std::shared_ptr<platform::View> ExpertsClassroomViewController::viewForHeaderInSection(platform::TableView&, int) {
  // Until the filter exists there is no header, and its height is 0.
  return filter ? filter->headView : nullptr;
}

std::optional<double> ExpertsClassroomViewController::heightForHeaderInSection(platform::TableView&, int) {
  return filter ? filter->tableHeight : 0;
}

void ExpertsClassroomViewController::scrollViewDidScroll(platform::ScrollView&) {
  if (feed) feed->operationView()->dismiss();
}

// Page 0 shows the videos title; any other page shows the Q&A title.
void ExpertsClassroomViewController::onClick(int page) { setTitle(page == 0 ? kVideosTitle : kAnswersTitle); }

void ExpertsClassroomViewController::share() {
  TRFanout::shareViecontroller(sharedThis<ExpertsClassroomViewController>());
}

// Collecting a video marks it the way the posts are marked: once, with the picture
// following the flag whenever the row is filled.
void ExpertsClassroomViewController::collection(platform::Button& button) {
  const int row = button.tag();
  // A tag outside the list is ignored.
  if (row < 0 || static_cast<std::size_t>(row) >= videos.size()) return;
  TRpvideo& video = videos[static_cast<std::size_t>(row)];
  // For example, the first tap on row 2 sets videos[2].isCollection to "1", shows "shoucang2" and
  // toasts "成功收藏"; a second tap leaves the flag and says "已收藏".
  const char* said = collectOnce(video.isCollection);
  button.setBackgroundImage(platform::Image::named(collectPicture(video.isCollection)));
  toast(said);
}

void ExpertsClassroomViewController::feedShareTapped(int) { share(); }

void ExpertsClassroomViewController::feedCollectTapped(int row) {
  // A row with no post does nothing.
  auto post = feed->postAt(row);
  if (!post) return;
  const char* said = collectOnce(post->isCollection);
  // When the row's cell is not on hand, only the record changes.
  if (auto cell = feed->cellAt(row)) {
    if (auto collect = cell->shou_button.lock()) {
      collect->setBackgroundImage(platform::Image::named(collectPicture(post->isCollection)));
    }
  }
  toast(said);
}

void ExpertsClassroomViewController::play_click() {
  // The play screen opens without animation, while the expert page animates.
  pushKeepingTabBarHidden(*this, std::make_shared<videoViewController>(), false);
}

void ExpertsClassroomViewController::pusExp() {
  pushKeepingTabBarHidden(*this, std::make_shared<ExpertViewController>(), true);
}

void ExpertsClassroomViewController::showView() {
  // Resigning the search field first dismisses the keyboard before the filter panel shows.
  if (auto field = searchtf.lock()) field->resignFirstResponder();
  filter->showView();
}

void ExpertsClassroomViewController::reach() {
  if (auto field = searchtf.lock()) field->resignFirstResponder();
  filter->reach();
}

void ExpertsClassroomViewController::toast(const std::string& text) {
  // If the app delegate is gone, no toast shows.
  if (auto delegate = app.lock()) delegate->havenotext(delegate->hud, text, view());
}
