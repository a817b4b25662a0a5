/*
 * Lays out one received notice: the header cell with its time and title on top and the read-only
 * text below it. t must be set before the view loads, because it is read only here; a field left
 * unset shows as "".
 */
#include "classnews/MoreInfoViewController.h"

#include "controllers/Screen.h"
#include "ui/BarItems.h"

void MoreInfoViewController::viewDidLoad() {
  setTitle("通知");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  header = std::make_shared<NotiTableViewCell>(platform::Rect{0, 0, W, kHeaderHeight});
  header->TImeLabel->setText(t.publish_time.value_or(""));
  header->infoTItle->setText(t.title.value_or(""));
  view()->addSubview(header);

  // The text fills the space from the header downward; on a screen 667 points high it is 667 - 70
  // - 64 = 533 points tall.
  textView = std::make_shared<platform::TextView>(platform::Rect{15, kHeaderHeight, W - 30, H - kHeaderHeight - 64});
  textView->setText(t.content.value_or(""));
  textView->setFont(platform::Font::system(17));
  textView->setTextColor(platform::Color::black());
  textView->setEditable(false);
  textView->setBounces(false);
  textView->setShowsHorizontalScrollIndicator(false);
  textView->setShowsVerticalScrollIndicator(false);
  view()->addSubview(textView);
}
