#pragma once
// One page of the picked-picture viewer: the whole picture, fitted and kept in
// proportion, 5 points in from every edge, on black.

#include <memory>
#include <string>

#include "views/CollectionViewCell.h"
#include "views/ImageView.h"

class AllPicCollectionViewCell : public platform::CollectionViewCell {
 public:
  explicit AllPicCollectionViewCell(platform::Rect frame = {});
  std::string className() const override { return "AllPicCollectionViewCell"; }
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> photo;
};
