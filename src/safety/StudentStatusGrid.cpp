/*
 * Holds what the attendance and positioning grids share. Loading runs once in viewDidLoad and
 * again on each search tap. A tapped tile pushes either the record screen or the map screen for
 * that row's student, chosen by kind_.
 */
#include "safety/StudentStatusGrid.h"

#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/TabBarController.h"
#include "safety/BabyLocationViewController.h"
#include "safety/SaveViewController.h"
#include "ui/BarItems.h"

void StudentStatusGrid::viewDidLoad() {
  setTitle(kind_ == Kind::attendance ? "学生考勤" : "宝贝定位");
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  view()->setBackgroundColor(platform::Color::white());
  classArray.clear();
  addBackItem(*this);
  // creatTop runs before the search row and the grid are added, because its return value sets
  // their top.
  addSearchAndGrid(creatTop());
  requstStudent(queriedClass());
}

void StudentStatusGrid::cilck() { requstStudent(queriedClass()); }

void StudentStatusGrid::tappedStudent(std::size_t row) {
  // The row indexes classArray as of the last load.
  const TRStduent& student = classArray[row];
  auto nav = navigationController();
  if (!nav) return;
  if (kind_ == Kind::attendance) {
    auto record = std::make_shared<SaveViewController>();
    record->students = student;
    nav->pushViewController(record, true);
    return;
  }
  // A row without the key has no watch either.
  if (student.gps_id.value_or("").empty()) {
    // The toast shows over this grid and nothing is pushed.
    app::toastOn(*this, kNoWatch);
    return;
  }
  auto map = std::make_shared<BabyLocationViewController>();
  map->student = student;
  nav->pushViewController(map, true);
}
