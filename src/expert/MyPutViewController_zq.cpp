/*
 * Runs the favourites screen, with three pages in one paged scroll view: videos at x 0, stories at
 * W and the posts feed at 2W. The controller serves both the video and story tables and tells them
 * apart by tag; the posts table is handed to FeedTable, which calls back through the feed host
 * methods. A long press on a row flips that table's delete mode, which shows or hides its delete
 * buttons. A delete finds the row from the tapped button's cell, removes the record, deletes the
 * row and re-tags the visible cells. Tapping a story marks it as the one playing.
 */
#include "expert/MyPutViewController_zq.h"

#include "app/AppDelegate.h"
#include "richfeed/FeedSamples.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "core/DebugLog.h"
#include "expert/AudioViewTableViewCell_zq.h"
#include "expert/ContentPush.h"
#include "expert/ExpertViewController.h"
#include "expert/SampleVideos.h"
#include "expert/TRFanout.h"
#include "expert/VideoCells.h"
#include "expert/videoViewController.h"
#include "net/TRWeb.h"
#include "ui/BarItems.h"
#include "ui/EnclosingCell.h"
#include "views/GestureRecognizer.h"

MyPutViewController_zq::~MyPutViewController_zq() { platform::debugLog("我的收藏: 销毁"); }

void MyPutViewController_zq::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::rgb(231, 231, 231));
  app = AppDelegate::shared();
  // Cleared here because creatData appends videos rather than replacing them.
  viedeoArray.clear();
  setTitle("我的收藏");
  creatData();
  feed = std::make_shared<FeedTable>(weakThis<platform::ViewController>(), weakThis<MyPutViewController_zq>(),
                                     FeedCellKind::favourites);
  creatUI();
  feed->loadTextData(makeFeedSamples(FeedSampleVariant::favourites).posts);
}

void MyPutViewController_zq::creatData() {
  // Both flags start true, so delete buttons stay hidden until a long press.
  isClick = true;
  isClick1 = true;
  // All five stories share this one audio path on the web base URL; only the name and play count
  // differ.
  const std::string story = TRWeb::share().baseURL() + "media/stories/xiaoxingxing.mp3";
  const char* const stories[][2] = {
      {"小星星", "1"}, {"两只老虎", "2"}, {"找朋友", "3"}, {"拔萝卜", "4"}, {"数鸭子", "4"},
  };
  musics.clear();
  for (const auto& [name, count] : stories) {
    TRMusic music;
    music.musicPath = story;
    music.musicName = name;
    music.playCount = count;
    musics.push_back(std::move(music));
  }
  // Each sample video is copied, then given the portrait and its own name as Expertvideo.
  for (TRVideo video : sampleVideos()) {
    video.videoImage = "touxiang2";
    video.Expertvideo = video.name;
    viedeoArray.push_back(std::move(video));
  }
}

void MyPutViewController_zq::creatUI() {
  addBackItem(*this);
  header = std::make_shared<ThreeBtn_zq>(view()->bounds(), std::vector<std::string>{"看视频", "听故事", "专家知道"});
  header->delegata = std::static_pointer_cast<ThreeBtn_zqDelegata>(sharedThis<MyPutViewController_zq>());
  view()->addSubview(header);
  const double W = platform::Screen::main().width();
  const double pageHeight = header->scr->frame().height();
  videoTable = addTable({0, 0, W, pageHeight}, kVideoTableTag, "videoTable");
  // The story table is kMusicTableShortfall points shorter than the page.
  musicTable = addTable({W, 0, W, pageHeight - kMusicTableShortfall}, kMusicTableTag, "musicTable");
  auto posts =
      std::make_shared<platform::TableView>(platform::Rect{2 * W, 0, W, pageHeight}, platform::TableViewStyle::plain);
  posts->setTag(kFeedTableTag);
  posts->setTestId("mainTable");
  feed->attach(posts);
  header->scr->addSubview(posts);
}

std::shared_ptr<platform::TableView> MyPutViewController_zq::addTable(platform::Rect frame, int tag,
                                                                      const char* testId) {
  auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::plain);
  table->setTag(tag);
  table->setTestId(testId);
  auto self = sharedThis<MyPutViewController_zq>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  header->scr->addSubview(table);
  return table;
}

int MyPutViewController_zq::numberOfRowsInSection(platform::TableView& table, int) {
  // Any table not tagged as the video table is served as the story table.
  return static_cast<int>(table.tag() == kVideoTableTag ? viedeoArray.size() : musics.size());
}

std::optional<double> MyPutViewController_zq::heightForRow(platform::TableView& table, platform::IndexPath) {
  return table.tag() == kVideoTableTag ? kVideoRowHeight : kMusicRowHeight;
}

std::shared_ptr<platform::TableViewCell> MyPutViewController_zq::cellForRow(platform::TableView& table,
                                                                            platform::IndexPath path) {
  return table.tag() == kVideoTableTag ? videoCell(table, path.row) : musicCell(table, path.row);
}

void MyPutViewController_zq::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
  // Selecting a story marks it as playing and reloads; video rows are only deselected.
  if (table.tag() == kMusicTableTag) reloadMusic(path.row);
}

void MyPutViewController_zq::scrollViewDidScroll(platform::ScrollView&) {
  if (feed) feed->operationView()->dismiss();
}

std::shared_ptr<platform::TableViewCell> MyPutViewController_zq::videoCell(platform::TableView& table, int row) {
  auto cell =
      std::dynamic_pointer_cast<VideoTableViewCell_zq>(table.dequeueReusableCell(VideoTableViewCell_zq::kIdentifier));
  // The gesture and taps are wired once per new cell. The recognizer holds the screen weakly, so a
  // cell that outlives the screen calls nothing.
  if (!cell) {
    cell = VideoTableViewCell_zq::fromLayout(table.bounds().width());
    cell->setSelectionStyle(platform::SelectionStyle::none);
    auto press = std::make_shared<platform::LongPressGestureRecognizer>();
    std::weak_ptr<MyPutViewController_zq> weak = sharedThis<MyPutViewController_zq>();
    press->addTarget(this, "longClick:", [weak](platform::GestureRecognizer& gesture) {
      if (auto screen = weak.lock()) screen->longClick(gesture);
    });
    cell->addGestureRecognizer(press);
    if (auto button = cell->deleBtn.lock())
      platform::onTap(*button, this, "deleVideo:", &MyPutViewController_zq::deleVideo);
    if (auto button = cell->share.lock()) platform::onTap(*button, this, "share:", &MyPutViewController_zq::share);
    if (auto button = cell->ExperName.lock())
      platform::onTap(*button, this, "pushExp:", &MyPutViewController_zq::pushExp);
    if (auto button = cell->videoImage.lock())
      platform::onTap(*button, this, "pushExp:", &MyPutViewController_zq::pushExp);
    if (auto button = cell->play.lock()) platform::onTap(*button, this, "pushFilm:", &MyPutViewController_zq::pushFilm);
  }
  // Stamping before filling gives the tags and the delete button's visibility the current row and
  // mode.
  stampVideoCell(*cell, row);
  cell->setWithView(viedeoArray.at(static_cast<std::size_t>(row)));
  return cell;
}

std::shared_ptr<platform::TableViewCell> MyPutViewController_zq::musicCell(platform::TableView& table, int row) {
  auto cell = std::dynamic_pointer_cast<AudioViewTableViewCell_zq>(
      table.dequeueReusableCell(AudioViewTableViewCell_zq::kIdentifier));
  if (!cell) {
    cell = AudioViewTableViewCell_zq::fromLayout(table.bounds().width());
    auto press = std::make_shared<platform::LongPressGestureRecognizer>();
    std::weak_ptr<MyPutViewController_zq> weak = sharedThis<MyPutViewController_zq>();
    press->addTarget(this, "longClick1:", [weak](platform::GestureRecognizer& gesture) {
      if (auto screen = weak.lock()) screen->longClick1(gesture);
    });
    cell->addGestureRecognizer(press);
    if (auto button = cell->delBtn.lock())
      platform::onTap(*button, this, "deleMusic:", &MyPutViewController_zq::deleMusic);
    if (auto button = cell->share.lock()) platform::onTap(*button, this, "share1:", &MyPutViewController_zq::share);
  }
  stampMusicCell(*cell, row);
  const TRMusic& music = musics.at(static_cast<std::size_t>(row));
  // The play mark shows only on the story whose playNow is set.
  if (auto mark = cell->hidenLine.lock()) mark->setHidden(!music.playNow);
  if (auto name = cell->musicName.lock()) name->setText(music.musicName);
  if (auto count = cell->playCount.lock()) count->setText(music.playCount);
  return cell;
}

void MyPutViewController_zq::stampVideoCell(platform::TableViewCell& cell, int row) {
  auto& video = static_cast<VideoTableViewCell_zq&>(cell);
  for (const auto& button : {video.deleBtn.lock(), video.ExperName.lock(), video.share.lock(), video.play.lock()}) {
    if (button) button->setTag(row);
  }
  if (auto picture = video.videoImage.lock()) picture->setTag(row);
  // While isClick is true the delete button is hidden; a long press flips it.
  if (auto button = video.deleBtn.lock()) button->setHidden(isClick);
}

void MyPutViewController_zq::stampMusicCell(platform::TableViewCell& cell, int row) {
  auto& story = static_cast<AudioViewTableViewCell_zq&>(cell);
  for (const auto& button : {story.delBtn.lock(), story.share.lock()}) {
    if (button) button->setTag(row);
  }
  if (auto button = story.delBtn.lock()) button->setHidden(isClick1);
}

// After a deletion, the rows below shift up; re-tagging the visible cells keeps each tag equal to
// its row.
void MyPutViewController_zq::restamp(platform::TableView& table) {
  for (const platform::IndexPath& path : table.indexPathsForVisibleRows()) {
    auto cell = table.cellForRow(path);
    if (!cell) continue;
    if (table.tag() == kVideoTableTag) {
      stampVideoCell(*cell, path.row);
    } else {
      stampMusicCell(*cell, path.row);
    }
  }
}

void MyPutViewController_zq::longClick(platform::GestureRecognizer& press) {
  // Only the start of the gesture counts, so one press toggles once however long it is held.
  if (press.state() != platform::GestureState::began) return;
  isClick = !isClick;
  if (auto table = videoTable.lock()) table->reloadData();
}

void MyPutViewController_zq::longClick1(platform::GestureRecognizer& press) {
  if (press.state() != platform::GestureState::began) return;
  isClick1 = !isClick1;
  if (auto table = musicTable.lock()) table->reloadData();
}

// The row comes from the cell containing the button, not from its tag, and is checked against
// count. A button outside a cell, a cell the table does not show, or a row past the list gives
// nothing.
std::optional<int> MyPutViewController_zq::rowOf(platform::Button& button,
                                                 const std::weak_ptr<platform::TableView>& table,
                                                 std::size_t count) const {
  auto list = table.lock();
  auto cell = enclosingCell(button);
  if (!list || !cell) return std::nullopt;
  const auto path = list->indexPathForCell(*cell);
  if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= count) return std::nullopt;
  return path->row;
}

void MyPutViewController_zq::deleVideo(platform::Button& button) {
  const auto row = rowOf(button, videoTable, viedeoArray.size());
  if (!row) return;
  platform::debugLog("我的收藏: 删除视频 section 0 row " + std::to_string(*row));
  // The record is removed before the row is deleted, so the table's row count already matches. For
  // example, with 5 videos, deleting row 1 leaves 4 records and the visible cells are re-tagged 0
  // to 3.
  viedeoArray.erase(viedeoArray.begin() + *row);
  deleteRow(videoTable, *row);
}

void MyPutViewController_zq::deleMusic(platform::Button& button) {
  const auto row = rowOf(button, musicTable, musics.size());
  if (!row) return;
  musics.erase(musics.begin() + *row);
  deleteRow(musicTable, *row);
}

void MyPutViewController_zq::deleteRow(const std::weak_ptr<platform::TableView>& table, int row) {
  auto list = table.lock();
  if (!list) return;
  list->deleteRows({{0, row}}, platform::RowAnimation::left);
  restamp(*list);
}

void MyPutViewController_zq::reloadMusic(int index) {
  // Only the tapped story gets playNow; for example, tapping row 2 sets only musics[2]. An index
  // with no story clears them all.
  for (std::size_t i = 0; i < musics.size(); ++i) musics[i].playNow = static_cast<int>(i) == index;
  if (auto table = musicTable.lock()) table->reloadData();
}

void MyPutViewController_zq::feedDeleteTapped(int row) { feed->removeRow(row); }

void MyPutViewController_zq::feedShareTapped(int) { share(); }

void MyPutViewController_zq::feedRowSelected(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
}

void MyPutViewController_zq::share() { TRFanout::shareViecontroller(sharedThis<MyPutViewController_zq>()); }

void MyPutViewController_zq::pushFilm() {
  // Unlike the classroom screen, this screen opens the play screen with animation.
  pushKeepingTabBarHidden(*this, std::make_shared<videoViewController>(), true);
}

void MyPutViewController_zq::pushExp() {
  pushKeepingTabBarHidden(*this, std::make_shared<ExpertViewController>(), true);
}
