#pragma once
// The director's "云课堂": the days of one of the director's classes, chosen with the
// class picker bar above them (the first class to begin with). A class change asks for
// the day on the date panel's wheel, also when its last turn was cancelled.

#include <memory>
#include <optional>
#include <string>

#include "classnews/CourseScheduleViewController.h"
#include "ui/PushView.h"

class babyCourcuesViewController : public CourseScheduleViewController, public PushViewDelegata {
 public:
  static constexpr double kStripHeight = 15;

  std::string className() const override { return "babyCourcuesViewController"; }

  // The bar was tapped: it offers the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // A class was chosen.
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  std::shared_ptr<PushView> pushView;
  // The class shown; none while the director has no classes.
  std::optional<std::string> class_id;

 protected:
  double creatTop() override;
  std::optional<std::string> requestedClass() const override { return class_id; }
};
