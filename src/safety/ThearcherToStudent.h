#pragma once
// The teacher's roll-call register: both pages are of the teacher's own class.

#include <string>

#include "safety/RollCallRegister.h"

class ThearcherToStudent : public RollCallRegister {
 public:
  std::string className() const override { return "ThearcherToStudent"; }

 protected:
  double creatPageTop(int) override { return 0; }
  model::Text classOfPage(int page) const override;
};
