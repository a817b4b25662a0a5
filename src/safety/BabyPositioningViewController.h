#pragma once
// The director's "宝贝定位": the picked class's students by name, under the class bar;
// a tile opens the student's watch on the map.

#include <string>

#include "safety/DirectorStatusGrid.h"

class BabyPositioningViewController : public DirectorStatusGrid {
 public:
  static constexpr double kSearchGap = 10;  // under the class bar

  BabyPositioningViewController() : DirectorStatusGrid(Kind::positioning) {}
  std::string className() const override { return "BabyPositioningViewController"; }

 protected:
  double creatTop() override { return creatClassBar() + kSearchGap; }
};
