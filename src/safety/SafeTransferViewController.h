#pragma once
// The teacher's "学生考勤": the own class's students with their states, under the key
// to the states and the roll-call strip, whose "入园点到" and "离园点到" open the marking
// of arrivals or departures. A tile opens the student's pick-up and leave record.

#include <string>

#include "safety/StudentStatusGrid.h"
#include "views/Button.h"

class SafeTransferViewController : public StudentStatusGrid {
 public:
  static constexpr double kStripHeight = 44;
  static constexpr double kSearchGap = 50;  // from the key's top to the search row

  SafeTransferViewController() : StudentStatusGrid(Kind::attendance) {}
  std::string className() const override { return "SafeTransferViewController"; }

  // The roll-call strip: "入园点到" (tag 1) and "离园点到" (tag 2).
  void heafViewOfTeacher();
  // Opens the marking of the button's kind: its tag as decimal text.
  void bntAction(platform::Button& button);

 protected:
  double creatTop() override;
  model::Text queriedClass() const override { return ownClass(); }
};
