/*
 * Sets up the shared "宝贝评价" grid screen. creatcollection lays out the screen with the search row
 * at `top`. tappedStudent pushes a DetailViewController for the chosen student.
 */
#include "classnews/StudentEvaluationGrid.h"

#include "app/AppDelegate.h"
#include "classnews/DetailViewController.h"
#include "controllers/NavigationController.h"
#include "ui/BarItems.h"

void StudentEvaluationGrid::creatcollection(double top) {
  setTitle("宝贝评价");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  // The grid starts empty until a load fills classArray.
  classArray.clear();
  addBackItem(*this);
  addSearchAndGrid(top);
}

void StudentEvaluationGrid::tappedStudent(std::size_t row) {
  auto nav = navigationController();
  // Without a navigation controller, a tap does nothing.
  if (!nav) return;
  auto detail = std::make_shared<DetailViewController>();
  detail->student_id = classArray[row].student_id;
  nav->pushViewController(detail, true);
}
