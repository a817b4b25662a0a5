/*
 * Builds the app that the list and gesture tests drive: a navigation stack whose root,
 * RosterScreen, is the table's data source and delegate, with a PictureScreen pushed from its
 * right bar button. RosterScreen works on its own copy of the sections, logs every index path it
 * is asked a cell for, and keeps weak pointers to the cells it creates. ListApp reads those logs
 * through asked, clearAsked and liveCells, which all dereference roster_ and so need
 * didFinishLaunching to have run first. Pull and load-more callbacks go through later, which
 * changes the names a second on, reloads, and ends both refresh controls.
 */
#include "ListApp.h"

#include "controllers/AlertView.h"
#include "controllers/NavigationController.h"
#include "core/RunLoop.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/PullToRefresh.h"
#include "views/TableView.h"

namespace platform::testing {

// Letters come from 'A' + s, and names are numbered from 1: lettered(2, 2) gives A with A1, A2 and
// B with B1, B2. A count of zero or less gives no sections.
std::vector<NameSection> lettered(int count, int perSection) {
  std::vector<NameSection> sections;
  for (int s = 0; s < count; ++s) {
    NameSection section{std::string(1, static_cast<char>('A' + s)), {}};
    for (int i = 1; i <= perSection; ++i) section.names.push_back(section.letter + std::to_string(i));
    sections.push_back(std::move(section));
  }
  return sections;
}

// Serves as its own scroll view delegate, so the image view it returns is the one the scroll view
// zooms.
class PictureScreen : public ViewController, public ScrollViewDelegate {
 public:
  std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return picture_; }

 protected:
  void viewDidLoad() override {
    setTitle("图片");
    // The scroll view starts 64 points down and fills the rest of the screen's height.
    auto scroll = std::make_shared<ScrollView>(Rect{0, 64, view()->frame().width(), view()->frame().height() - 64});
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);
    // Uses shared_from_this, so the screen must already be owned by a shared_ptr when its view
    // loads.
    scroll->setDelegate(std::static_pointer_cast<PictureScreen>(shared_from_this()));
    picture_ = std::make_shared<ImageView>(scroll->bounds());
    picture_->setImage(Image::named("photo"));
    picture_->setTestId("picture");
    scroll->addSubview(picture_);
    auto doubleTap = std::make_shared<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    // The recogniser's closure holds the scroll view only weakly; once it is gone, a double tap
    // does nothing.
    std::weak_ptr<ScrollView> weak = scroll;
    doubleTap->addTarget(this, "toggleZoom", [weak](GestureRecognizer&) {
      auto s = weak.lock();
      if (!s) return;
      // Any scale above the minimum snaps back to the minimum, and only a scale at the minimum
      // jumps to the maximum. After a pinch to 2, a double tap goes to 1, not 3.
      s->setZoomScale(s->zoomScale() > s->minimumZoomScale() ? s->minimumZoomScale() : s->maximumZoomScale());
    });
    scroll->addGestureRecognizer(doubleTap);
    view()->addSubview(scroll);
  }

 private:
  std::shared_ptr<ImageView> picture_;
};

class RosterScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  explicit RosterScreen(std::vector<NameSection> sections) : sections_(std::move(sections)) {}

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections_.size()); }
  // Indexes through at, which does no bounds check, so s must be a section that exists in
  // sections_.
  int numberOfRowsInSection(TableView&, int s) override { return static_cast<int>(at(s).names.size()); }
  std::optional<std::string> titleForHeaderInSection(TableView&, int s) override { return at(s).letter; }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override {
    std::vector<std::string> letters;
    for (const auto& section : sections_) letters.push_back(section.letter);
    return letters;
  }
  // Each call is appended to asked, reloads included. A dequeued "name" cell is reused, and only a
  // newly created cell is recorded in made.
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    asked.push_back(path);
    auto cell = table.dequeueReusableCell("name");
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::standard, "name");
      made.push_back(cell);
    }
    // The row comes from the table and must be in range of the current names, so the table's
    // counts have to stay in step with sections_.
    const std::string& name = at(path.section).names[static_cast<std::size_t>(path.row)];
    cell->textLabel()->setText(name);
    cell->imageView()->setImageURL("http://pictures.test/" + name + ".png", std::nullopt);
    return cell;
  }
  bool canEditRow(TableView&, IndexPath) override { return true; }
  std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) override { return "删除"; }
  // Only the remove style is handled. The name is erased before deleteRows, so the counts the data
  // source reports already exclude it when the table updates.
  void commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) override {
    if (style != EditingStyle::remove) return;
    auto& names = sections_[static_cast<std::size_t>(path.section)].names;
    names.erase(names.begin() + path.row);
    table.deleteRows({path}, RowAnimation::fade);
  }

  // Grows until clearAsked empties it.
  std::vector<IndexPath> asked;
  // Weak pointers, so this log never keeps a cell alive. It only grows; cells that have expired
  // stay in it but are not counted by liveCells.
  std::vector<std::weak_ptr<TableViewCell>> made;

 protected:
  void viewDidLoad() override {
    setTitle("名单");
    // Every closure below captures weak, so none of them keeps the screen alive, and each does
    // nothing once the screen is gone.
    auto self = std::static_pointer_cast<RosterScreen>(shared_from_this());
    std::weak_ptr<RosterScreen> weak = self;
    table_ = std::make_shared<TableView>(Rect{0, 64, view()->frame().width(), view()->frame().height() - 64});
    table_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    table_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    table_->setTableHeaderView(talkLabel());
    // The change runs later and inserts "新同学" at the front of the first section. The footer's
    // change appends five names such as "C+1" to "C+5" to the last section when its letter is C.
    table_->setRefreshHeader(RefreshHeader::withTarget(this, "loadNew", [weak] {
      if (auto s = weak.lock()) s->later([](RosterScreen& screen) { screen.sections_.front().names.insert(screen.sections_.front().names.begin(), "新同学"); });
    }));
    table_->setRefreshFooter(RefreshFooter::withTarget(this, "loadMore", [weak] {
      if (auto s = weak.lock()) {
        s->later([](RosterScreen& screen) {
          auto& last = screen.sections_.back();
          for (int i = 0; i < 5; ++i) last.names.push_back(last.letter + "+" + std::to_string(i + 1));
        });
      }
    }));
    auto hold = std::make_shared<LongPressGestureRecognizer>();
    hold->setMinimumPressDuration(0.8);
    // Acts only in the began state, so one hold opens one alert even though the recogniser keeps
    // reporting while the finger stays down.
    hold->addTarget(this, "holdRow", [weak](GestureRecognizer& g) {
      auto s = weak.lock();
      if (!s || g.state() != GestureState::began) return;
      s->showHeldRow(g.location());
    });
    table_->addGestureRecognizer(hold);
    view()->addSubview(table_);
    navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("图片", [weak] {
      // Pushes a new PictureScreen each time, without animation.
      if (auto s = weak.lock()) s->navigationController()->pushViewController(std::make_shared<PictureScreen>(), false);
    }));
  }

 private:
  const NameSection& at(int s) const { return sections_[static_cast<std::size_t>(s)]; }

  // The long press uses the recogniser's default duration. The text changes only when the press
  // ends, after the finger lifts.
  std::shared_ptr<Label> talkLabel() {
    auto talk = std::make_shared<Label>(Rect{0, 0, view()->frame().width(), 40});
    talk->setText("按住说话");
    talk->setTestId("talk");
    talk->setUserInteractionEnabled(true);
    auto press = std::make_shared<LongPressGestureRecognizer>();
    std::weak_ptr<Label> weak = talk;
    press->addTarget(this, "record", [weak](GestureRecognizer& g) {
      if (auto label = weak.lock(); label && g.state() == GestureState::ended) label->setText("录好了");
    });
    talk->addGestureRecognizer(press);
    return talk;
  }

  // A second from now, changes the names, reloads and ends both decorations.
  void later(std::function<void(RosterScreen&)> change) {
    std::weak_ptr<RosterScreen> weak = std::static_pointer_cast<RosterScreen>(shared_from_this());
    // Fires after 1000 ms on the main run loop. If the screen has gone by then, the change is
    // dropped. The change runs before reloadData, so the reload sees the new names.
    RunLoop::main().schedule(1000, [weak, change] {
      auto s = weak.lock();
      if (!s) return;
      change(*s);
      s->table_->reloadData();
      s->table_->refreshHeader()->endRefreshing();
      s->table_->refreshFooter()->endRefreshing();
    });
  }

  // Tests a 1×1 rect at the press point against each visible row's rect. The first row that
  // matches opens an alert with no delegate. If no row matches, nothing happens.
  void showHeldRow(Point location) {
    for (const auto& path : table_->indexPathsForVisibleRows()) {
      if (!table_->rectForRow(path).intersects(Rect{location.x, location.y, 1, 1})) continue;
      const std::string& name = at(path.section).names[static_cast<std::size_t>(path.row)];
      std::make_shared<AlertView>("长按", name, std::weak_ptr<AlertViewDelegate>(), "好")->show();
      return;
    }
  }

  std::vector<NameSection> sections_;
  std::shared_ptr<TableView> table_;
};

bool ListApp::didFinishLaunching() {
  // Copies sections_ into the screen, so deleting or adding names changes only the roster's copy
  // and ListApp::sections_ keeps the launch data.
  roster_ = std::make_shared<RosterScreen>(sections_);
  window_ = std::make_shared<Window>();
  window_->setRootViewController(NavigationController::withRoot(roster_));
  window_->makeKeyAndVisible();
  return true;
}

const std::vector<IndexPath>& ListApp::asked() const { return roster_->asked; }

void ListApp::clearAsked() { roster_->asked.clear(); }

// Counts made entries that have not expired. Of 12 cells made, with 2 since released, it returns
// 10.
int ListApp::liveCells() const {
  int live = 0;
  for (const auto& cell : roster_->made) live += cell.expired() ? 0 : 1;
  return live;
}

}  // namespace platform::testing
