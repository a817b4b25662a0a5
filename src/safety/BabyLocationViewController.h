#pragma once
// "宝贝定位": where a student's positioning watch is. The position is asked again each
// time the screen appears (coming back from the track or the bus map too) and pinned on
// the map; two picture buttons on the map's right edge open the student's track
// ("lishiguiji") and the bus map ("xiaochedingwei").

#include "model/TRStduent.h"
#include "safety/PositionMapScreen.h"

class BabyLocationViewController : public PositionMapScreen {
 public:
  std::string className() const override { return "BabyLocationViewController"; }

  void creatUI();
  // The track of the student's watch.
  void onClick();
  // The bus map.
  void bus();

  // Set by the opener: whose watch to show.
  TRStduent student;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  std::string watchID() const override { return student.gps_id.value_or(""); }
};
