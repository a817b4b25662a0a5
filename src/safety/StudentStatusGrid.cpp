#include "safety/StudentStatusGrid.h"

#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/TabBarController.h"
#include "core/PercentEscape.h"
#include "safety/BabyLocationViewController.h"
#include "safety/SaveViewController.h"
#include "ui/BarItems.h"
#include "ui/SafeTransferCollectionViewCell.h"
#include "ui/StudentSearchRow.h"
#include "views/Control.h"

namespace {

constexpr double kBarsAbove = 64;

}  // namespace

void StudentStatusGrid::viewDidLoad() {
  setTitle(kind_ == Kind::attendance ? "学生考勤" : "宝贝定位");
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  view()->setBackgroundColor(platform::Color::white());
  classArray.clear();
  addBackItem(*this);
  creatcollection(creatTop());
  requstStudent(queriedClass());
}

void StudentStatusGrid::viewWillAppear(bool) {
  auto delegate = app.lock();
  if (delegate && delegate->myTabar) delegate->myTabar->tabBar()->setHidden(true);
}

void StudentStatusGrid::creatcollection(double top) {
  StudentSearchRow search = StudentSearchRow::add(*view(), top);
  tf = search.field;
  platform::onTap(*search.button, this, "cilck", &StudentStatusGrid::cilck);

  const platform::Rect bounds = view()->bounds();
  const double gridTop = StudentSearchRow::gridTop(top);
  myCollectionV = std::make_shared<platform::CollectionView>(
      platform::Rect{0, gridTop, bounds.width(), bounds.height() - gridTop - kBarsAbove},
      StudentSearchRow::threeColumns(bounds.width()));
  myCollectionV->setBackgroundColor(platform::Color::white());
  myCollectionV->registerCell(SafeTransferCollectionViewCell::kReuseIdentifier,
                              [] { return std::make_shared<SafeTransferCollectionViewCell>(); });
  auto self = sharedThis<StudentStatusGrid>();
  myCollectionV->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(self));
  myCollectionV->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
  view()->addSubview(myCollectionV);
}

void StudentStatusGrid::requstStudent(const model::Text& classId) {
  TRWeb::Params params;
  if (classId) params["class_id"] = *classId;
  auto field = tf.lock();
  params["student_name"] = platform::escapeForURL(field ? field->text() : "");
  app::request(sharedThis<StudentStatusGrid>(), kEndpoint, std::move(params))
      .loading("正在查询...")
      .replacing(loads_)
      .rows<TRStduent>([](StudentStatusGrid& screen, std::vector<TRStduent> students) {
        screen.classArray = std::move(students);
        screen.myCollectionV->reloadData();
      });
}

model::Text StudentStatusGrid::ownClass() const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo ? delegate->userInfo->class_id : std::nullopt;
}

void StudentStatusGrid::cilck() { requstStudent(queriedClass()); }

int StudentStatusGrid::numberOfItemsInSection(platform::CollectionView&, int) {
  return static_cast<int>(classArray.size());
}

std::shared_ptr<platform::CollectionViewCell> StudentStatusGrid::cellForItem(platform::CollectionView& grid,
                                                                             platform::IndexPath path) {
  auto cell = grid.dequeueReusableCell(SafeTransferCollectionViewCell::kReuseIdentifier, path);
  auto tile = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(cell);
  const auto row = static_cast<std::size_t>(path.row);
  if (tile && row < classArray.size()) {
    if (kind_ == Kind::attendance) {
      tile->setViewWith(classArray[row]);
    } else {
      tile->setViewWith1(classArray[row]);
    }
  }
  return cell;
}

void StudentStatusGrid::didSelectItem(platform::CollectionView&, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  auto nav = navigationController();
  if (row >= classArray.size() || !nav) return;
  const TRStduent& student = classArray[row];
  if (kind_ == Kind::attendance) {
    auto record = std::make_shared<SaveViewController>();
    record->students = student;
    nav->pushViewController(record, true);
    return;
  }
  // A row without the key has no watch either.
  if (student.gps_id.value_or("").empty()) {
    app::toastOn(*this, kNoWatch);
    return;
  }
  auto map = std::make_shared<BabyLocationViewController>();
  map->student = student;
  nav->pushViewController(map, true);
}
