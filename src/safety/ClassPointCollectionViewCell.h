#pragma once
// A tile of the roll-call marking: the student's name over a tick, "dui" while the
// student is included and "dui2" once left out. Registered under "indentify".

#include <memory>
#include <string>

#include "model/TRStduent.h"
#include "views/Button.h"
#include "views/CollectionViewCell.h"
#include "views/ImageView.h"
#include "views/Label.h"

class ClassPointCollectionViewCell : public platform::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "indentify";

  explicit ClassPointCollectionViewCell(platform::Rect frame = {});
  std::string className() const override { return "ClassPointCollectionViewCell"; }

  void setViewWith(const TRStduent& student);
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> label;
  std::shared_ptr<platform::Button> pointImage;  // shows the mark; takes no touches
  std::shared_ptr<platform::ImageView> Image;
  std::shared_ptr<platform::Button> selectBnt;
};
