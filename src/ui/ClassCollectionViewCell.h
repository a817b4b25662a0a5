#pragma once
// A collection cell with a picture above a title.

#include <memory>

#include "views/CollectionViewCell.h"
#include "views/ImageView.h"
#include "views/Label.h"

class ClassCollectionViewCell : public platform::CollectionViewCell {
 public:
  explicit ClassCollectionViewCell(platform::Rect frame = {});

  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> img;
  std::shared_ptr<platform::Label> title;
};
