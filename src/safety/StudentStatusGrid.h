#pragma once
// The student grids of "学生考勤" and "宝贝定位". An attendance tile shows the
// student's state and opens the student's pick-up and leave record; a positioning tile
// shows the name only and opens the student's watch on the map ("宝贝暂无定位设备" when
// the student has no watch). Each role's screen says where its class comes from and
// what stands above the search row.
//
// The grid loads once when the screen loads, then only on " 查看" or a class pick:
// coming back from a screen it opened shows the states of its last load.

#include "app/StudentGridScreen.h"
#include "ui/SafeTransferCollectionViewCell.h"

class StudentStatusGrid : public StudentGridScreen {
 public:
  static constexpr const char* kNoWatch = "宝贝暂无定位设备";

  // " 查看": loads the screen's class again with the typed name.
  void cilck() override;

 protected:
  enum class Kind { attendance, positioning };
  explicit StudentStatusGrid(Kind kind)
      : StudentGridScreen(kind == Kind::attendance ? tiles(&SafeTransferCollectionViewCell::setViewWith)
                                                   : tiles(&SafeTransferCollectionViewCell::setViewWith1)),
        kind_(kind) {
    setHidesBottomBarWhenPushed(true);
  }

  void viewDidLoad() override;
  void tappedStudent(std::size_t row) override;

  // What stands above the search row; returns the search row's top.
  virtual double creatTop() = 0;
  // The class the screen shows; none leaves the key out.
  virtual model::Text queriedClass() const = 0;

 private:
  Kind kind_;
};
