#pragma once
// An item's view in a collection view; its parts live in the content view.

#include <memory>
#include <string>

#include "views/View.h"

namespace platform {

class CollectionViewCell : public View {
 public:
  explicit CollectionViewCell(Rect frame = {});

  std::string className() const override { return "UICollectionViewCell"; }
  // Set by the collection view when it makes the cell from a registration.
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool s) { selected_ = s; }
  // Called when the collection view hands the cell out again from its reuse pool.
  virtual void prepareForReuse() {}

  void layoutSubviews() override;
  // A tap on the item selects it through its collection view.
  bool handleTap(Point p) override;

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  bool selected_ = false;
};

}  // namespace platform
