#pragma once
// A director's student grid: the class bar on top picks the class shown (the first of
// the director's classes to start with; "班级" and no class when there are none). A
// pick loads the chosen class with the typed name.

#include <memory>

#include "safety/StudentStatusGrid.h"
#include "ui/PushView.h"

class DirectorStatusGrid : public StudentStatusGrid, public PushViewDelegata {
 public:

  // Opens the bar's list of the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // Shows the chosen class's students.
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  std::shared_ptr<PushView> pushView;
  model::Text class_id;  // the class shown; unset when the director has no classes

 protected:
  using StudentStatusGrid::StudentStatusGrid;

  model::Text queriedClass() const override { return class_id; }
  // Puts the class bar at the top; returns its bottom edge.
  double creatClassBar();
};
