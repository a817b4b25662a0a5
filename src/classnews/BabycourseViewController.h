#pragma once
// The teacher's "云课堂": the days of the teacher's own class.

#include <optional>
#include <string>

#include "classnews/CourseScheduleViewController.h"

class BabycourseViewController : public CourseScheduleViewController {
 public:
  std::string className() const override { return "BabycourseViewController"; }

 protected:
  // The session's class.
  std::optional<std::string> requestedClass() const override;
};
