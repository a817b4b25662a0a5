#include "app/StudentGridScreen.h"

#include "core/PercentEscape.h"
#include "ui/SafeTransferCollectionViewCell.h"
#include "ui/StudentSearchRow.h"
#include "views/Control.h"

namespace {

constexpr double kBarsAbove = 64;

}  // namespace

void StudentGridScreen::addSearchAndGrid(double top) {
  StudentSearchRow search = StudentSearchRow::add(*view(), top);
  tf = search.field;
  platform::onTap(*search.button, this, "cilck", &StudentGridScreen::cilck);

  const platform::Rect bounds = view()->bounds();
  const double gridTop = StudentSearchRow::gridTop(top);
  myCollectionV = std::make_shared<platform::CollectionView>(
      platform::Rect{0, gridTop, bounds.width(), bounds.height() - gridTop - kBarsAbove},
      StudentSearchRow::threeColumns(bounds.width()));
  myCollectionV->setBackgroundColor(platform::Color::white());
  myCollectionV->registerCell(SafeTransferCollectionViewCell::kReuseIdentifier,
                              [] { return std::make_shared<SafeTransferCollectionViewCell>(); });
  auto self = sharedThis<StudentGridScreen>();
  myCollectionV->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(self));
  myCollectionV->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
  view()->addSubview(myCollectionV);
}

void StudentGridScreen::requstStudent(const model::Text& classId) {
  TRWeb::Params params;
  if (classId) params["class_id"] = *classId;
  auto field = tf.lock();
  params["student_name"] = platform::escapeForURL(field ? field->text() : "");
  app::request(sharedThis<StudentGridScreen>(), kEndpoint, std::move(params))
      .loading("正在查询...")
      .replacing(loads_)
      .rows<TRStduent>([](StudentGridScreen& screen, std::vector<TRStduent> students) {
        screen.classArray = std::move(students);
        screen.myCollectionV->reloadData();
      });
}

int StudentGridScreen::numberOfItemsInSection(platform::CollectionView&, int) {
  return static_cast<int>(classArray.size());
}

std::shared_ptr<platform::CollectionViewCell> StudentGridScreen::cellForItem(platform::CollectionView& grid,
                                                                             platform::IndexPath path) {
  auto cell = grid.dequeueReusableCell(SafeTransferCollectionViewCell::kReuseIdentifier, path);
  auto tile = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(cell);
  const auto row = static_cast<std::size_t>(path.row);
  if (tile && row < classArray.size()) {
    if (tiles_ == Tiles::withState) {
      tile->setViewWith(classArray[row]);
    } else {
      tile->setViewWith1(classArray[row]);
    }
  }
  return cell;
}

void StudentGridScreen::didSelectItem(platform::CollectionView&, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  if (row < classArray.size()) openStudent(classArray[row]);
}
