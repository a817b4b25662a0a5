/*
 * Fills the top of the teacher's attendance grid with the key to the states and a strip of two
 * buttons. Tapping a button opens the marking screen. creatTop returns the offset at which the
 * grid's search row begins. bntAction turns the tapped button's tag into the marking type.
 */
#include "safety/SafeTransferViewController.h"

#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "safety/PointViewController.h"
#include "safety/StatusTableViewCell.h"
#include "ui/Palette.h"
#include "views/Control.h"

double SafeTransferViewController::creatTop() {
  const double W = platform::Screen::main().width();
  view()->addSubview(std::make_shared<StatusTableViewCell>(platform::Rect{0, 0, W, StatusTableViewCell::kHeight}));
  heafViewOfTeacher();
  return kSearchGap + StatusTableViewCell::kHeight;
}

void SafeTransferViewController::heafViewOfTeacher() {
  const double W = platform::Screen::main().width();
  auto strip = std::make_shared<platform::View>(platform::Rect{0, StatusTableViewCell::kHeight, W, kStripHeight});
  strip->setBackgroundColor(platform::Color::white());
  const char* titles[] = {"入园点到", "离园点到"};
  for (int i = 0; i < 2; ++i) {
    // The two 100-wide buttons split the leftover width into three equal gaps. On a 320-wide
    // screen each gap is 40, so the buttons sit at x 40 and x 180.
    const double x = i * 100 + (i + 1) * (W - 200) / 3;
    auto button = std::make_shared<platform::Button>(platform::ButtonType::system,
                                                     platform::Rect{x, kStripHeight / 3, 100, kStripHeight / 2});
    button->setTitle(titles[i]);
    button->titleLabel()->setFont(platform::Font::system(13));
    button->setTitleColor(platform::Color::gray());
    button->setBorderWidth(1);
    button->setBorderColor(kPaleGrey);
    button->setClipsToBounds(true);
    // Tags 1 and 2 become the marking types "1" and "2" in bntAction.
    button->setTag(i + 1);
    std::weak_ptr<SafeTransferViewController> weak = weakThis<SafeTransferViewController>();
    // The handler holds the screen weakly, so a tap after the screen is gone does nothing.
    button->addTarget(this, "bntAction:", [weak](platform::Control& control) {
      if (auto screen = weak.lock()) screen->bntAction(static_cast<platform::Button&>(control));
    });
    strip->addSubview(button);
  }
  view()->addSubview(strip);
}

void SafeTransferViewController::bntAction(platform::Button& button) {
  auto marking = std::make_shared<PointViewController>();
  marking->setType(std::to_string(button.tag()));
  // Without a navigation controller nothing opens.
  if (auto nav = navigationController()) nav->pushViewController(marking, true);
}
