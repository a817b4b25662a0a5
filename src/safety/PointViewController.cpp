/*
 * Sets up the marking screen on top of the shared student grid and routes tile taps into the
 * marks. It sends the included students as one check record. Loaded rows pass through
 * studentsArrived into `marks` before they are shown. cilck1 reads the marks and is guarded by
 * `sending_`, so only one record is in flight at a time.
 */
#include "safety/PointViewController.h"

#include "app/AppDelegate.h"
#include "core/PercentEscape.h"
#include "safety/ClassPointCollectionViewCell.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "views/Button.h"
#include "views/Control.h"

namespace {

constexpr double kSearchTop = 15;

}  // namespace

PointViewController::PointViewController()
    : StudentGridScreen(tiles(&ClassPointCollectionViewCell::setViewWith), kStudentsEndpoint) {}

void PointViewController::viewDidLoad() {
  // Any type other than "1" gets the departures title.
  setTitle(type == "1" ? "入园点到" : "离园点到");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  addBackItem(*this);
  addSearchAndGrid(kSearchTop, kConfirmBarHeight);

  const double W = bottomBar->bounds().width();
  auto confirm = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                    platform::Rect{(W - 100) / 2, 5, 100, 30});
  confirm->setBackgroundColor(kBrandOrange);
  confirm->setCornerRadius(3);
  confirm->setTitle("确定");
  platform::onTap(*confirm, this, "cilck1", &PointViewController::cilck1);
  bottomBar->addSubview(confirm);

  requstStudent(ownClass());
}

void PointViewController::cilck() { requstStudent(ownClass()); }

void PointViewController::tappedStudent(std::size_t row) {
  marks.flip(classArray, row);
  myCollectionV->reloadData();
}

void PointViewController::cilck1() {
  // A second tap while a record is pending sends nothing. The `always` handler clears the flag
  // whatever the outcome, so the teacher can confirm again.
  if (sending_) return;
  const CheckMarks::Record record = marks.record();
  TRWeb::Params params;
  params["student_id"] = record.ids;
  // Only the names are percent-escaped; the ids are sent as record() gives them.
  params["student_name"] = platform::escapeForURL(record.names);
  params["action_type"] = type;
  sending_ = true;
  app::request(sharedThis<PointViewController>(), kRecordEndpoint, std::move(params))
      .loading("正在提交...")
      .overWindow()
      .always([](PointViewController& screen) { screen.sending_ = false; })
      .done([](PointViewController& screen, const std::string& message) {
        // The message is toasted over the window rather than the screen, because the screen may be
        // leaving.
        popIfOnTop(screen);
        app::toastOverWindow(message);
      });
}
