/*
 * Builds the on-demand list screen and wires each row's buttons to the pushes. `viewDidLoad` fills
 * `viedeoArray` from the shared samples before the table is made, and the table reads its row
 * count and cells from that array. `cellForRow` reuses cells of one identifier and re-stamps every
 * shown field and tap target on each call, so a reused cell never keeps another row's content.
 * Both push actions open a newly made screen and keep the tab bar hidden.
 */
#include "expert/PlayFilmViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "expert/ContentPush.h"
#include "expert/ExpertViewController.h"
#include "expert/SampleVideos.h"
#include "expert/VideoCells.h"
#include "expert/videoViewController.h"
#include "ui/BarItems.h"

void PlayFilmViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  // Cleared first so that loading the view again does not append the samples a second time.
  viedeoArray.clear();
  app = AppDelegate::shared();
  setTitle("我的点播");
  creatData();
  creatUI();
}

void PlayFilmViewController::creatData() {
  for (TRVideo video : sampleVideos()) {
    // Every row gets the same picture name and times, so each time label reads "已观看1小时,剩余播放时间2分钟".
    video.videoImage = "wode-gerenxinxi";
    video.hour = "1";
    video.minuite = "2";
    viedeoArray.push_back(std::move(video));
  }
}

void PlayFilmViewController::creatUI() {
  addBackItem(*this);
  const auto screen = platform::Screen::main().bounds();
  // The table is the screen's full width and 15 points shorter than the screen.
  auto table = std::make_shared<platform::TableView>(
      platform::Rect{0, 0, screen.width(), screen.height() - 15}, platform::TableViewStyle::plain);
  // The table holds this controller through shared pointers, so the controller must itself be
  // owned by a shared pointer when this runs.
  auto self = sharedThis<PlayFilmViewController>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  table->setTableFooterView(std::make_shared<platform::View>());
  view()->addSubview(table);
  tableView = table;
}

std::shared_ptr<platform::TableViewCell> PlayFilmViewController::cellForRow(platform::TableView& table,
                                                                            platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<VideoMyTableViewCell>(table.dequeueReusableCell(VideoMyTableViewCell::kIdentifier));
  if (!cell) {
    cell = VideoMyTableViewCell::fromLayout(table.bounds().width());
    // The selection style is set only when a cell is first built; a reused cell already has it.
    cell->setSelectionStyle(platform::SelectionStyle::none);
  }
  // `at` throws for a row past the array, so the row count and the array must stay in step.
  const TRVideo& video = viedeoArray.at(static_cast<std::size_t>(path.row));
  if (auto head = cell->headImage.lock()) {
    // The tag carries the row, but the push it triggers opens the same expert page whatever the
    // tag.
    head->setTag(path.row);
    platform::onTap(*head, this, "pusExp:", &PlayFilmViewController::pusExp);
    head->loadBackground(video.videoImage, platform::Image::named(video.videoImage));
  }
  if (auto name = cell->name.lock()) {
    name->setTag(path.row);
    platform::onTap(*name, this, "pusExp:", &PlayFilmViewController::pusExp);
    name->setTitle("专家:" + video.name);
  }
  if (auto title = cell->videoTitle.lock()) title->setText(video.videoName);
  if (auto count = cell->playCount.lock()) count->setText(video.playCount);
  if (auto price = cell->price.lock()) price->setText(videoPriceText(video.playPrice));
  if (auto time = cell->videPLayTIme.lock()) {
    time->setText("已观看" + video.hour + "小时,剩余播放时间" + video.minuite + "分钟");
  }
  if (auto play = cell->play.lock()) platform::onTap(*play, this, "play_click", &PlayFilmViewController::play_click);
  return cell;
}

std::optional<double> PlayFilmViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return VideoMyTableViewCell::kHeight;
}

void PlayFilmViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
}

void PlayFilmViewController::pusExp() {
  pushKeepingTabBarHidden(*this, std::make_shared<ExpertViewController>(), true);
}

void PlayFilmViewController::play_click() {
  pushKeepingTabBarHidden(*this, std::make_shared<videoViewController>(), true);
}
