#pragma once
// A row of the track: the place above, the time of the report below it.

#include <memory>

#include "safety/TRLocation_zq.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class LocationViewCell : public platform::TableViewCell {
 public:
  // The place's font size; a row is its text's height within the width less 24, plus 50.
  static constexpr int kAddressFontSize = 17;
  static constexpr double kSideMargins = 24;
  static constexpr double kRowExtra = 50;

  LocationViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "LocationViewCell"; }

  void setViewWith(const TRLocation_zq& report);

  std::shared_ptr<platform::Label> location;
  std::shared_ptr<platform::Label> time;
};
