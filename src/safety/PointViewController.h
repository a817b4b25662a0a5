#pragma once
// "入园点到" or "离园点到": the teacher's own class as a grid of ticked names. Every
// student is included at first; a tap leaves a student out, another includes the
// student again. A name search narrows the grid; the marks of students hidden by it
// stay (CheckMarks). "确定" sends one check record of every included student; the
// server's answer closes the screen, with its message over the window. A refused or
// lost record leaves the screen and its marks, so the teacher can confirm again.
//
// A search's rows are merged into the marks once they are back from the background
// queue; a search overtaken by a newer one is dropped (StudentGridScreen). "确定" sends
// nothing more while a record is on its way.

#include <string>
#include <vector>

#include "app/StudentGridScreen.h"
#include "safety/CheckMarks.h"

class PointViewController : public StudentGridScreen {
 public:
  static constexpr const char* kStudentsEndpoint = "Class_getCheckStudentList.do";
  static constexpr const char* kRecordEndpoint = "Class_addCheckRecord.do";
  static constexpr double kConfirmBarHeight = 40;

  PointViewController();
  std::string className() const override { return "PointViewController"; }

  // "1" arrivals, "2" departures; set by the opener before the screen shows.
  void setType(std::string kind) { type = std::move(kind); }

  // " 查看".
  void cilck() override;
  // "确定": sends the check record.
  void cilck1();

  std::string type;
  CheckMarks marks;  // the kept copies

 protected:
  void viewDidLoad() override;
  void tappedStudent(std::size_t row) override;
  void addLoadParams(TRWeb::Params& params) const override { params["action_type"] = type; }
  void studentsArrived(std::vector<TRStduent>& rows) override { marks.show(rows); }

 private:
  bool sending_ = false;  // a check record is on its way
};
