#include "safety/PointViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/Screen.h"
#include "core/InBackground.h"
#include "core/PercentEscape.h"
#include "safety/ClassPointCollectionViewCell.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "ui/StudentSearchRow.h"
#include "views/Button.h"
#include "views/Control.h"

namespace {

constexpr double kSearchTop = 15;
constexpr double kBarsAbove = 64;

// Where the check record's answer shows: over the window, as the screen may be gone.
void toastOverWindow(const std::string& text) {
  if (auto delegate = AppDelegate::shared()) delegate->havenotext(delegate->hud, text, delegate->window);
}

}  // namespace

void PointViewController::viewDidLoad() {
  setTitle(type == "1" ? "入园点到" : "离园点到");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  classArray.clear();
  app = AppDelegate::shared();
  creatUI();
  requstStudent(ownClass());
}

void PointViewController::creatUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();

  StudentSearchRow search = StudentSearchRow::add(*view(), kSearchTop);
  tf = search.field;
  platform::onTap(*search.button, this, "cilck", &PointViewController::cilck);

  const double barTop = H - kBarsAbove - kConfirmBarHeight;
  const double gridTop = StudentSearchRow::gridTop(kSearchTop);
  myCollectionV = std::make_shared<platform::CollectionView>(platform::Rect{0, gridTop, W, barTop - gridTop},
                                                             StudentSearchRow::threeColumns(view()->bounds().width()));
  myCollectionV->setBackgroundColor(platform::Color::white());
  myCollectionV->registerCell(ClassPointCollectionViewCell::kReuseIdentifier,
                              [] { return std::make_shared<ClassPointCollectionViewCell>(); });
  auto self = sharedThis<PointViewController>();
  myCollectionV->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(self));
  myCollectionV->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
  view()->addSubview(myCollectionV);

  auto bar = std::make_shared<platform::View>(platform::Rect{0, barTop, W, kConfirmBarHeight});
  bar->setBackgroundColor(kPaleGrey);
  auto confirm = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                    platform::Rect{(W - 100) / 2, 5, 100, 30});
  confirm->setBackgroundColor(kBrandOrange);
  confirm->setCornerRadius(3);
  confirm->setTitle("确定");
  platform::onTap(*confirm, this, "cilck1", &PointViewController::cilck1);
  bar->addSubview(confirm);
  view()->addSubview(bar);
}

model::Text PointViewController::ownClass() const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo ? delegate->userInfo->class_id : std::nullopt;
}

void PointViewController::cilck() { requstStudent(ownClass()); }

void PointViewController::requstStudent(const model::Text& classId) {
  TRWeb::Params params;
  if (classId) params["class_id"] = *classId;
  params["action_type"] = type;
  auto field = tf.lock();
  params["student_name"] = platform::escapeForURL(field ? field->text() : "");
  const unsigned long search = ++searches_;
  app::request(sharedThis<PointViewController>(), kStudentsEndpoint, std::move(params))
      .loading("正在查询...")
      .reply([search](PointViewController& screen, const platform::Json& root, const std::string&) {
        // The rows are read on the background queue; the marks are only ever touched
        // here on the user-interface thread, once the rows are back.
        platform::runInBackground([root] { return model::mapRecords<TRStduent>(root); },
                                  [search, held = screen.sharedThis<PointViewController>()](
                                      std::vector<TRStduent> rows) {
                                    if (search != held->searches_) return;
                                    app::hideHud();
                                    held->marks.show(rows);
                                    held->classArray = std::move(rows);
                                    held->myCollectionV->reloadData();
                                  });
      });
}

std::shared_ptr<platform::CollectionViewCell> PointViewController::cellForItem(platform::CollectionView& grid,
                                                                               platform::IndexPath path) {
  auto cell = grid.dequeueReusableCell(ClassPointCollectionViewCell::kReuseIdentifier, path);
  auto tile = std::dynamic_pointer_cast<ClassPointCollectionViewCell>(cell);
  const auto row = static_cast<std::size_t>(path.row);
  if (tile && row < classArray.size()) tile->setViewWith(classArray[row]);
  return cell;
}

void PointViewController::didSelectItem(platform::CollectionView& grid, platform::IndexPath path) {
  marks.flip(classArray, static_cast<std::size_t>(path.row));
  grid.reloadData();
}

void PointViewController::cilck1() {
  if (sending_) return;
  const CheckMarks::Record record = marks.record();
  TRWeb::Params params;
  params["student_id"] = record.ids;
  params["student_name"] = platform::escapeForURL(record.names);
  params["action_type"] = type;
  sending_ = true;
  app::request(sharedThis<PointViewController>(), kRecordEndpoint, std::move(params))
      .loading("正在提交...")
      .always([](PointViewController& screen) { screen.sending_ = false; })
      .onFailure([](PointViewController&, const std::string& message) { toastOverWindow(app::refusalText(message)); })
      .onTransportError([](PointViewController&) { toastOverWindow(app::kConnectionTimeout); })
      .done([](PointViewController& screen, const std::string& message) {
        popIfOnTop(screen);
        toastOverWindow(message);
      });
}
