#pragma once
// The teacher's "宝贝评价": the students of the teacher's own class (the session's
// class_id). Opened with the tab bar hidden while it is pushed.

#include <string>

#include "classnews/StudentEvaluationGrid.h"

class BabyEvaluationViewController : public StudentEvaluationGrid {
 public:
  static constexpr double kSearchTop = 15;

  std::string className() const override { return "BabyEvaluationViewController"; }

  // Shows the loading look, then loads the class again filtered by the typed name.
  void cilck() override;

 protected:
  void viewDidLoad() override;
};
