#pragma once
// The director's "学生考勤": the picked class's students with their states, under the
// class bar and the key to the states. A tile opens the student's pick-up and leave
// record.

#include <string>

#include "safety/DirectorStatusGrid.h"

class TeaBigSafeViewController : public DirectorStatusGrid {
 public:
  static constexpr double kSearchGap = 10;  // under the key

  TeaBigSafeViewController() : DirectorStatusGrid(Kind::attendance) {}
  std::string className() const override { return "TeaBigSafeViewController"; }

 protected:
  double creatTop() override;
};
