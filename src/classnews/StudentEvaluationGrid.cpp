#include "classnews/StudentEvaluationGrid.h"

#include "app/AppDelegate.h"
#include "classnews/DetailViewController.h"
#include "controllers/NavigationController.h"
#include "core/PercentEscape.h"
#include "ui/BarItems.h"
#include "ui/SafeTransferCollectionViewCell.h"
#include "ui/StudentSearchRow.h"

namespace {

constexpr double kBarsAbove = 64;

}  // namespace

void StudentEvaluationGrid::creatcollection(double top) {
  setTitle("宝贝评价");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  classArray.clear();
  addBackItem(*this);

  StudentSearchRow search = StudentSearchRow::add(*view(), top);
  tf = search.field;
  platform::onTap(*search.button, this, "cilck", &StudentEvaluationGrid::cilck);

  const platform::Rect bounds = view()->bounds();
  const double gridTop = StudentSearchRow::gridTop(top);
  myCollectionV = std::make_shared<platform::CollectionView>(
      platform::Rect{0, gridTop, bounds.width(), bounds.height() - gridTop - kBarsAbove},
      StudentSearchRow::threeColumns(bounds.width()));
  myCollectionV->setBackgroundColor(platform::Color::white());
  myCollectionV->registerCell(SafeTransferCollectionViewCell::kReuseIdentifier,
                              [] { return std::make_shared<SafeTransferCollectionViewCell>(); });
  myCollectionV->setDataSource(
      std::static_pointer_cast<platform::CollectionViewDataSource>(sharedThis<StudentEvaluationGrid>()));
  myCollectionV->setDelegate(
      std::static_pointer_cast<platform::CollectionViewDelegate>(sharedThis<StudentEvaluationGrid>()));
  view()->addSubview(myCollectionV);
}

void StudentEvaluationGrid::requstStudent(const model::Text& classId) {
  TRWeb::Params params;
  if (classId) params["class_id"] = *classId;
  auto field = tf.lock();
  params["student_name"] = platform::escapeForURL(field ? field->text() : "");
  app::request(sharedThis<StudentEvaluationGrid>(), kEndpoint, std::move(params))
      .loading("正在查询...")
      .replacing(loads_)
      .rows<TRStduent>([](StudentEvaluationGrid& screen, std::vector<TRStduent> students) {
        screen.classArray = std::move(students);
        screen.myCollectionV->reloadData();
      });
}

int StudentEvaluationGrid::numberOfItemsInSection(platform::CollectionView&, int) {
  return static_cast<int>(classArray.size());
}

std::shared_ptr<platform::CollectionViewCell> StudentEvaluationGrid::cellForItem(platform::CollectionView& grid,
                                                                                 platform::IndexPath path) {
  auto cell = grid.dequeueReusableCell(SafeTransferCollectionViewCell::kReuseIdentifier, path);
  auto studentCell = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(cell);
  const auto row = static_cast<std::size_t>(path.row);
  if (studentCell && row < classArray.size()) studentCell->setViewWith1(classArray[row]);
  return cell;
}

void StudentEvaluationGrid::didSelectItem(platform::CollectionView&, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  auto nav = navigationController();
  if (row >= classArray.size() || !nav) return;
  auto detail = std::make_shared<DetailViewController>();
  detail->student_id = classArray[row].student_id;
  nav->pushViewController(detail, true);
}
