#pragma once
// The director's roll-call register: a class bar on each page picks that page's class
// (the first of the director's classes to start with; "班级" and no class when there
// are none).

#include <array>
#include <memory>
#include <string>

#include "safety/RollCallRegister.h"
#include "ui/PushView.h"

class ParserTeaViewController : public RollCallRegister, public PushViewDelegata {
 public:
  static constexpr double kListTop = 153;

  std::string className() const override { return "ParserTeaViewController"; }

  // Opens the tapped bar's list of the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // Reloads the bar's page for the chosen class and the confirmed day.
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  std::shared_ptr<PushView> pushView;   // the arrival page's bar, tag 0
  std::shared_ptr<PushView> pushView1;  // the departure page's bar, tag 1
  model::Text class_id;                 // the arrival page's class
  model::Text class_id1;                // the departure page's class

 protected:
  double creatPageTop(int page) override;
  model::Text classOfPage(int page) const override { return page == kArrivalPage ? class_id : class_id1; }
};
