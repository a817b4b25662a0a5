/*
 * Builds the shared student grid and answers it as its data source and delegate. The grid is a
 * search row, a three-column collection view and an optional bar below. A load sends the class,
 * the subclass's extra parameters and the escaped search text. Each reply's rows pass through the
 * subclass hook before they replace `classArray` and the grid reloads. Cell fills and taps check
 * the row against `classArray` before using it.
 */
#include "app/StudentGridScreen.h"

#include "app/AppDelegate.h"
#include "core/PercentEscape.h"
#include "ui/Palette.h"
#include "ui/StudentSearchRow.h"
#include "views/Control.h"

namespace {

// Taken off the view's height, together with the bottom bar's height, to find where the grid ends.
constexpr double kBarsAbove = 64;
constexpr const char* kTileIdentifier = "indentify";

}  // namespace

void StudentGridScreen::addSearchAndGrid(double top, double bottomBarHeight) {
  StudentSearchRow search = StudentSearchRow::add(*view(), top);
  tf = search.field;
  platform::onTap(*search.button, this, "cilck", &StudentGridScreen::cilck);

  const platform::Rect bounds = view()->bounds();
  const double gridTop = StudentSearchRow::gridTop(top);
  // Example: a view 667 tall with no bar ends the grid at 603; with a 49-point bar the grid ends
  // at 554 and the bar spans 554 to 603.
  const double gridBottom = bounds.height() - kBarsAbove - bottomBarHeight;
  myCollectionV = std::make_shared<platform::CollectionView>(
      platform::Rect{0, gridTop, bounds.width(), gridBottom - gridTop}, StudentSearchRow::threeColumns(bounds.width()));
  myCollectionV->setBackgroundColor(platform::Color::white());
  myCollectionV->registerCell(kTileIdentifier, tile_.make);
  auto self = sharedThis<StudentGridScreen>();
  // The screen itself is both the grid's data source and its delegate, so the grid calls back into
  // the three overrides below.
  myCollectionV->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(self));
  myCollectionV->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
  view()->addSubview(myCollectionV);

  // Without a positive bar height no bar is made, and `bottomBar` stays null.
  if (bottomBarHeight <= 0) return;
  bottomBar = std::make_shared<platform::View>(platform::Rect{0, gridBottom, bounds.width(), bottomBarHeight});
  bottomBar->setBackgroundColor(kPaleGrey);
  view()->addSubview(bottomBar);
}

model::Text StudentGridScreen::ownClass() const {
  auto delegate = app.lock();
  // Unset when the delegate is gone, no one is signed in, or the record has no class.
  return delegate && delegate->userInfo ? delegate->userInfo->class_id : std::nullopt;
}

void StudentGridScreen::requstStudent(const model::Text& classId) {
  TRWeb::Params params;
  // An unset class leaves `class_id` out of the load rather than sending it empty.
  if (classId) params["class_id"] = *classId;
  addLoadParams(params);
  auto field = tf.lock();
  // If the search field is already gone, an empty name is sent.
  params["student_name"] = platform::escapeForURL(field ? field->text() : "");
  app::request(sharedThis<StudentGridScreen>(), endpoint_, std::move(params))
      .loading("正在查询...")
      .replacing(loads_)
      .rowsInBackground<TRStduent>([](StudentGridScreen& screen, std::vector<TRStduent> students) {
        // The hook runs before the rows move into `classArray`, so whatever it changes in the rows
        // is what the grid shows.
        screen.studentsArrived(students);
        screen.classArray = std::move(students);
        screen.myCollectionV->reloadData();
      });
}

int StudentGridScreen::numberOfItemsInSection(platform::CollectionView&, int) {
  return static_cast<int>(classArray.size());
}

std::shared_ptr<platform::CollectionViewCell> StudentGridScreen::cellForItem(platform::CollectionView& grid,
                                                                             platform::IndexPath path) {
  auto cell = grid.dequeueReusableCell(kTileIdentifier, path);
  const auto row = static_cast<std::size_t>(path.row);
  // With no dequeued cell, or a row past `classArray`, the cell comes back unfilled.
  if (cell && row < classArray.size()) tile_.fill(*cell, classArray[row]);
  return cell;
}

void StudentGridScreen::didSelectItem(platform::CollectionView&, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  // Out-of-range rows are ignored, which keeps the in-range precondition of `tappedStudent`.
  if (row < classArray.size()) tappedStudent(row);
}
