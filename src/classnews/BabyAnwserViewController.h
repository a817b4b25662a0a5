#pragma once
// The director's "宝贝评价": the students of one of the director's classes, picked with
// the class bar at the top (the first class to start with; "班级" and no class when
// the director has none). A pick reloads the grid, filtered by the typed name.

#include <memory>
#include <string>

#include "classnews/StudentEvaluationGrid.h"
#include "ui/PushView.h"

class BabyAnwserViewController : public StudentEvaluationGrid, public PushViewDelegata {
 public:
  BabyAnwserViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr double kSearchTop = 54;

  std::string className() const override { return "BabyAnwserViewController"; }

  void cilck() override;

  // Opens the bar's list of the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // Shows the chosen class's students.
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  std::shared_ptr<PushView> pushView;
  model::Text class_id;  // the class shown; unset when the director has no classes

 protected:
  void viewDidLoad() override;
};
