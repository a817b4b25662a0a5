#pragma once
// The teacher's "宝贝定位": the own class's students by name; a tile opens the student's
// watch on the map.

#include <string>

#include "safety/StudentStatusGrid.h"

class TeaPositingViewController : public StudentStatusGrid {
 public:
  static constexpr double kSearchTop = 15;

  TeaPositingViewController() : StudentStatusGrid(Kind::positioning) {}
  std::string className() const override { return "TeaPositingViewController"; }

 protected:
  double creatTop() override { return kSearchTop; }
  model::Text queriedClass() const override { return ownClass(); }
};
