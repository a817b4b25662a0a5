/*
 * Builds the baby-reading screen from built-in records and serves both of its lists from one data
 * source and delegate, telling them apart by tag. viewDidLoad fills the records before it makes
 * the pages, the lists, the search row and the tag filter. Each row button carries its row in its
 * tag; the collect handlers read that tag back to find the record, then find the row from the
 * button to swap its picture. Playing pushes the movie screen onto the navigation stack.
 */
#include "expert/BabyReadingViewController.h"

#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "expert/BabyReadingCells.h"
#include "expert/CollectOnce.h"
#include "expert/ContentPush.h"
#include "expert/SearchFilterRow.h"
#include "expert/TRFanout.h"
#include "expert/videoViewController.h"
#include "net/TRWeb.h"
#include "ui/BarItems.h"
#include "ui/EnclosingCell.h"

// Each sample becomes a story at baseURL + "media/stories/" + file + ".mp3": "yueliang-chuan", for
// example, gives …media/stories/yueliang-chuan.mp3. Play counts are text, and every story starts
// uncollected with "0".
std::vector<TRMusicShare> BabyReadingViewController::sampleStories() {
  struct Sample {
    const char* file;
    const char* title;
    const char* count;
  };
  const Sample samples[] = {
      {"xiaoxiong-shengri", "小熊的生日", "1"}, {"yueliang-chuan", "月亮船", "2"}, {"sanzhi-xiaozhu", "三只小猪", "3"},
      {"wanan-xiaotu", "晚安，小兔", "4"},      {"xiaoxingxing", "小星星", "4"},
  };
  std::vector<TRMusicShare> stories;
  for (const Sample& sample : samples) {
    TRMusicShare story;
    story.musicPath = TRWeb::share().baseURL() + "media/stories/" + sample.file + ".mp3";
    story.musicName = sample.title;
    story.playCount = sample.count;
    story.iscollection = "0";
    stories.push_back(std::move(story));
  }
  return stories;
}

void BabyReadingViewController::viewDidLoad() {
  app = AppDelegate::shared();
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  setTitle("看视频");
  // The records must exist before createUI, because the lists take their row counts from them.
  createData();
  createUI();
}

void BabyReadingViewController::createData() {
  // Four identical sample videos, each its own record, so collecting changes only the record whose
  // row was tapped.
  for (int i = 0; i < 4; ++i) {
    TRViedeoFree video;
    video.videoTitle = "豆豆妈妈";
    video.image = "touxiang2";
    video.playCount = "100";
    video.isCollection = "0";
    videoArray.push_back(std::move(video));
  }
  musics = sampleStories();
}

void BabyReadingViewController::createUI() {
  addBackItem(*this);
  // The page header takes the two page names, and its scroll view scr holds both lists and the
  // search row.
  s = std::make_shared<ThreeBtn_zq>(view()->bounds(), std::vector<std::string>{"看视频", "讲故事"});
  s->delegata = weakThis<BabyReadingViewController>();
  view()->addSubview(s);

  const auto screen = platform::Screen::main().bounds();
  const double W = screen.width();
  const double H = screen.height();
  createSearchRow(s->scr);
  // The video list starts 40 points down, leaving room above it for the search row added just
  // before.
  auto videos = addList({0, 40, W, H - 151}, kVideoListTag);
  videos->setTestId("videoList");
  leftTableView = videos;
  // x = W puts the story list one screen width to the right of the video list.
  auto stories = addList({W, 0, W, s->scr->frame().height() - 140}, kStoryListTag);
  stories->setTestId("storyList");
  tableView = stories;
  // The filter is made last, after both lists already point at this controller, so the header
  // callbacks must cope with it being null.
  filter = std::make_shared<TagFilter>(view(), videos);
}

void BabyReadingViewController::createSearchRow(const std::shared_ptr<platform::View>& page) {
  const auto row = addSearchFilterRow(*page, platform::Screen::main().width());
  platform::onTap(*row.filter, this, "showView:", &BabyReadingViewController::showView);
  platform::onTap(*row.search, this, "reach:", &BabyReadingViewController::reach);
  searchtf = row.field;
}

std::shared_ptr<platform::TableView> BabyReadingViewController::addList(platform::Rect frame, int tag) {
  auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::plain);
  table->setTag(tag);
  // sharedThis needs the controller to be owned by a shared_ptr already; both lists get this same
  // object as data source and delegate.
  auto self = sharedThis<BabyReadingViewController>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  table->setTableFooterView(std::make_shared<platform::View>());
  s->scr->addSubview(table);
  return table;
}

int BabyReadingViewController::numberOfRowsInSection(platform::TableView& table, int) {
  // Any tag other than kVideoListTag counts as the story list.
  return static_cast<int>(table.tag() == kVideoListTag ? videoArray.size() : musics.size());
}

std::optional<double> BabyReadingViewController::heightForRow(platform::TableView& table, platform::IndexPath) {
  return table.tag() == kVideoListTag ? BabyReadingTableViewCell::kHeight : tellstoryTableViewCell::kHeight;
}

// The chips belong to the video list, the one the filter's choice is about.
std::shared_ptr<platform::View> BabyReadingViewController::viewForHeaderInSection(platform::TableView& table, int) {
  // Until the filter exists, the video list gets no header view and a header height of 0.
  return table.tag() == kVideoListTag && filter ? filter->headView : nullptr;
}

std::optional<double> BabyReadingViewController::heightForHeaderInSection(platform::TableView& table, int) {
  return table.tag() == kVideoListTag && filter ? filter->tableHeight : 0;
}

std::shared_ptr<platform::TableViewCell> BabyReadingViewController::cellForRow(platform::TableView& table,
                                                                               platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  if (table.tag() == kVideoListTag) {
    // A dequeued cell of another type fails the cast, and a new row is built from the layout at
    // the table's width.
    auto cell =
        std::dynamic_pointer_cast<BabyReadingTableViewCell>(table.dequeueReusableCell(BabyReadingTableViewCell::kIdentifier));
    if (!cell) {
      cell = BabyReadingTableViewCell::fromLayout(table.bounds().width());
      cell->setSelectionStyle(platform::SelectionStyle::none);
    }
    // Tags are set again on every call, because a reused row's buttons still carry the row they
    // last showed.
    if (auto play = cell->play.lock()) {
      play->setTag(path.row);
      platform::onTap(*play, this, "play_click", &BabyReadingViewController::play_click);
    }
    if (auto share = cell->share.lock()) {
      share->setTag(path.row);
      platform::onTap(*share, this, "share:", &BabyReadingViewController::share);
    }
    if (auto collect = cell->collection.lock()) {
      collect->setTag(path.row);
      platform::onTap(*collect, this, "collection:", &BabyReadingViewController::collection);
    }
    // at throws std::out_of_range if the row is past the records.
    cell->setViewWith(videoArray.at(row));
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<tellstoryTableViewCell>(table.dequeueReusableCell(tellstoryTableViewCell::kIdentifier));
  if (!cell) cell = tellstoryTableViewCell::fromLayout(table.bounds().width());
  if (auto share = cell->share.lock()) {
    share->setTag(path.row);
    // Story rows share through the same handler as video rows.
    platform::onTap(*share, this, "share1:", &BabyReadingViewController::share);
  }
  if (auto collect = cell->collection.lock()) {
    collect->setTag(path.row);
    platform::onTap(*collect, this, "collection1:", &BabyReadingViewController::collection1);
  }
  cell->setViewWith(musics.at(row));
  return cell;
}

void BabyReadingViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  // Selecting a row does nothing except clear its highlight.
  table.deselectRow(path, true);
}

void BabyReadingViewController::collection(platform::Button& button) {
  const auto row = static_cast<std::size_t>(button.tag());
  // A tag past the records, say 7 with four videos, changes nothing and shows no toast.
  if (row >= videoArray.size()) return;
  collect(videoArray[row].isCollection, button);
}

void BabyReadingViewController::collection1(platform::Button& button) {
  const auto row = static_cast<std::size_t>(button.tag());
  if (row >= musics.size()) return;
  collect(musics[row].iscollection, button);
}

void BabyReadingViewController::collect(std::string& flag, platform::Button& button) {
  // collectOnce gives the text to show, and the picture is chosen from the flag after that call,
  // so it reflects whatever collectOnce left there.
  const char* said = collectOnce(flag);
  const auto picture = platform::Image::named(collectPicture(flag));
  // The button's row is tried as a video row first, then as a story row; a button in neither still
  // gets the toast.
  if (auto video = enclosingCell<BabyReadingTableViewCell>(button)) {
    if (auto mark = video->collection.lock()) mark->setBackgroundImage(picture);
  } else if (auto story = enclosingCell<tellstoryTableViewCell>(button)) {
    if (auto mark = story->collection.lock()) mark->setBackgroundImage(picture);
  }
  toast(said);
}

void BabyReadingViewController::toast(const std::string& text) {
  // app is weak, so once the app delegate is gone no toast shows.
  if (auto delegate = app.lock()) delegate->havenotext(delegate->hud, text, view());
}

// The whole screen is shared whichever row's button was tapped; the tag is not read here.
void BabyReadingViewController::share() { TRFanout::shareViecontroller(sharedThis<platform::ViewController>()); }

void BabyReadingViewController::showView() {
  // The keyboard is put away before the filter acts.
  if (auto field = searchtf.lock()) field->resignFirstResponder();
  filter->showView();
}

void BabyReadingViewController::reach() {
  if (auto field = searchtf.lock()) field->resignFirstResponder();
  filter->reach();
}

void BabyReadingViewController::play_click() {
  auto stack = navigationController();
  // Without a navigation stack, nothing opens.
  if (!stack) return;
  // The movie screen pops with the edge swipe as well as its own way out.
  stack->interactivePopGestureRecognizer()->setEnabled(true);
  stack->interactivePopGestureRecognizer()->setDelegate({});
  // A new movie screen is pushed each time, the same one for every row.
  pushKeepingTabBarHidden(*this, std::make_shared<videoViewController>(), true);
}
