/*
 * Sets up the expert details page: a pale grey background with no layout under the top bar, a back
 * item, and one expert card at full screen width placed 15 points down.
 */
#include "expert/ExpertViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "expert/ExperTableViewCell.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"

void ExpertViewController::viewDidLoad() {
  app = AppDelegate::shared();
  view()->setBackgroundColor(kPaleGrey);
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  creatData();
  setTitle("专家详情");
  creatUI();
}

void ExpertViewController::creatUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  auto card = ExperTableViewCell::fromLayout(W);
  card->setFrame({0, 15, W, ExperTableViewCell::kHeight});
  view()->addSubview(card);
}
