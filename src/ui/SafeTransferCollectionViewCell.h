#pragma once
// The student cell of the student grids: the student's name over a state icon.
// Registered by the grids under the reuse identifier "indentify".

#include <memory>

#include "model/TRStduent.h"
#include "views/Button.h"
#include "views/CollectionViewCell.h"
#include "views/ImageView.h"
#include "views/Label.h"

class SafeTransferCollectionViewCell : public platform::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "indentify";

  explicit SafeTransferCollectionViewCell(platform::Rect frame = {});

  // Name, and colour and icon by the row's status: "1" blue with "quan2", "2" white
  // with "quan1", anything else white with "hong".
  void setViewWith(const TRStduent& student);
  // Name in blue with "quan2", whatever the status.
  void setViewWith1(const TRStduent& student);

  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> Image;  // the state icon
  std::shared_ptr<platform::Label> label;      // the student's name
  // A button a grid may hand the cell; the cell gives it no behaviour.
  std::shared_ptr<platform::Button> selectBnt;
};
