/*
 * Builds the bus form of three underlined fields and a confirm button, then checks and escapes the
 * entries on a tap and sends them in one request guarded by sending_. The always handler clears
 * the flag whatever the outcome. added runs only from the done handler.
 */
#include "safety/addBusViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "views/Button.h"
#include "views/Control.h"

namespace {
constexpr double kFieldHeight = 30;
constexpr double kGap = 10;
constexpr int kFontSize = 15;
}  // namespace

void addBusViewController::viewDidLoad() {
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  setTitle("添加校车");
  app = AppDelegate::shared();
  creatUI();
}

std::shared_ptr<platform::TextField> addBusViewController::addField(double y, const char* placeholder) {
  const double W = platform::Screen::main().width();
  auto field = std::make_shared<platform::TextField>(platform::Rect{15, y, W, kFieldHeight});
  field->setBorderStyle(platform::BorderStyle::none);
  field->setFont(platform::Font::system(kFontSize));
  field->setPlaceholder(placeholder);
  view()->addSubview(field);
  // The underline sits kGap below its field: a field at y 10 gets its line at 50, and the next
  // field starts at 61.
  auto line = std::make_shared<platform::View>(platform::Rect{0, y + kFieldHeight + kGap, W, 1});
  line->setBackgroundColor(kPaleGrey);
  view()->addSubview(line);
  return field;
}

void addBusViewController::creatUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  tf = addField(10, "车次");
  tf1 = addField(61, "车牌号");
  tf2 = addField(112, "设备编号");
  // 163 keeps the same 51-point step as the fields at 10, 61 and 112.
  auto sure = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{15, 163, W - 30, 30});
  sure->setBackgroundColor(platform::Color::orange());
  sure->setTitle("确定");
  sure->setTitleColor(platform::Color::white());
  sure->titleLabel()->setFont(platform::Font::system(kFontSize));
  sure->setCornerRadius(3);
  sure->setClipsToBounds(true);
  // The tap reaches onClick through the selector name together with the member pointer.
  platform::onTap(*sure, this, "onClick:", &addBusViewController::onClick);
  view()->addSubview(sure);
}

void addBusViewController::onClick() {
  // A tap while a request is out is dropped, not queued.
  if (sending_) return;
  const auto number = tf.lock();
  const auto plate = tf1.lock();
  const auto device = tf2.lock();
  // If any field view is gone the tap does nothing, not even a toast.
  if (!number || !plate || !device) return;
  if (number->text().empty() || plate->text().empty() || device->text().empty()) {
    app::toastOn(*this, "请输入完整信息");
    return;
  }
  const TRWeb::Params params{{"school_bus_number", platform::escapeForURL(number->text())},
                             {"license_plate", platform::escapeForURL(plate->text())},
                             {"gps_id", platform::escapeForURL(device->text())}};
  // Set only after the checks pass, so a rejected form never blocks the next tap.
  sending_ = true;
  app::request(sharedThis<addBusViewController>(), kEndpoint, params)
      .always([](addBusViewController& screen) { screen.sending_ = false; })
      .done([](addBusViewController& screen, const std::string& message) { screen.added(message); });
}

void addBusViewController::added(const std::string& message) {
  // reload runs before the form closes, and only if the opener set it.
  if (reload) reload();
  popIfOnTop(*this);
  // The message is shown over the window because the form has just been popped.
  app::toastOverWindow(message);
}
