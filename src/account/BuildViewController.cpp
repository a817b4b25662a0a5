/*
 * Builds the under-construction screen when its view loads: a back item that pops it, the logo
 * scaled to two thirds of the screen's width with its lower edge on the screen's middle, and the
 * notice centred 10 points below the logo.
 */
#include "account/BuildViewController.h"

#include "account/FormParts.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "ui/Palette.h"
#include "ui/BarItems.h"

void BuildViewController::viewDidLoad() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  setTitle(titleLabel);
  view()->setBackgroundColor(kPaleGrey);
  // The back item holds only a weak reference, so the bar item does not keep the screen alive.
  std::weak_ptr<BuildViewController> weak = std::static_pointer_cast<BuildViewController>(shared_from_this());
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto self = weak.lock()) self->back();
  }));

  // Two thirds of the screen's width, its lower edge on the screen's middle. A picture
  // without a size (not bundled) gets no height rather than an infinite scale.
  auto image = platform::Image::named("logo");
  const platform::Size size = image ? image->size : platform::Size{};
  // Example: on a 375-point screen the logo is 250 wide, so a 500 by 200 picture scales by 0.5 to
  // 100 high and its top sits 100 above the middle.
  const float scale = size.width > 0 ? static_cast<float>((W / 1.5) / size.width) : 0.0f;
  const double height = scale * size.height;
  platform::debugLog("logo size: " + std::to_string(size.width) + " x " + std::to_string(size.height));
  logo = std::make_shared<platform::ImageView>(platform::Rect{W / 6, H / 2 - height, W / 1.5, height});
  logo->setImage(image);
  view()->addSubview(logo);

  notice = std::make_shared<platform::Label>(platform::Rect{0, logo->frame().maxY() + 10, W, 20});
  notice->setText("建设中...");
  notice->setTextAlignment(platform::TextAlignment::center);
  view()->addSubview(notice);
}

void BuildViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}
